#pragma once

class AppWindow;

// Drains the queue, then repaints the window, which draws one frame; no timer, no sleep.
// Returns 0 when WM_QUIT arrives; throws what a message handler threw.
int runMessageLoop(AppWindow& window);
