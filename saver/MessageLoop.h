#pragma once

class Window;

// Drains the queue, then repaints the window, which draws one frame; no timer, no sleep.
// Returns 0 when WM_QUIT arrives.
int runMessageLoop(Window& window);
