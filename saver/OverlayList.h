#pragma once

class PasswordPrompt;

// The screen-space elements drawn above the scene at the end of every frame, newest first:
// the password prompt.
struct OverlayList
{
    PasswordPrompt* head = nullptr;
};

extern OverlayList overlayList;

// Deletes the dead elements; the survivors end up in reversed order.
void pruneOverlayList();
// Deletes every element; for tests.
void resetOverlayList();
