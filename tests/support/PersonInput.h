#pragma once
#include <windows.h>

// Input as a person gives it: through the system's input queue (SendInput), at a place on the
// screen, to whatever window shows there.

// The middle of a window, in screen coordinates.
POINT middleOf(HWND window);
// Moves the pointer there and clicks the left button once the system has the pointer there.
// False when the pointer never got there.
bool clickAt(POINT at);
// Presses and releases a key.
void pressKey(WORD virtualKey);
// The middle of a top-level window's close button, in screen coordinates.
POINT closeButtonOf(HWND window);
