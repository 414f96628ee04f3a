#pragma once

class SceneElement;

// The screen-space elements drawn above the scene at the end of every frame, newest first:
// the password prompt.
struct OverlayList
{
    SceneElement* head = nullptr;
};

extern OverlayList overlayList;

// Deletes every element; for tests.
void resetOverlayList();
