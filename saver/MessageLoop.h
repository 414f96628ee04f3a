#pragma once

class AppWindow;

// Drains the queue, then has the window draw its next frame; no timer, no sleep.
// Returns 0 when WM_QUIT arrives; throws what a message handler threw.
int runMessageLoop(AppWindow& window);
