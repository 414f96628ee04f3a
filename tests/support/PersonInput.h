#pragma once
#include <windows.h>

#include <initializer_list>

// What a person does with the mouse and the keyboard, as real input (SendInput): the system
// hands it to whatever window lies under the pointer or has the keyboard focus.
void moveMouseTo(POINT screen);
// Moves the pointer there and clicks the left button once the system has the pointer there.
// False when the pointer never got there.
bool clickAt(POINT screen);
// Clicks the left button wherever the pointer is, without moving it: a person who only wants the
// screen back clicks where the hand already is.
void clickWhereThePointerIs();
// Presses the keys in order and releases them in reverse, as a person presses Alt+F4.
void pressKeys(std::initializer_list<WORD> keys);
void pressKey(WORD virtualKey);
// Closes the window's form as a person does: a click on the window, then, once the form is in
// front, Alt+F4.
void closeWithAltF4(HWND window);

// A point of the screen where `window` itself, and not one of its children or a window over
// it, is under the pointer (inside the frame of a top-level window); {-1, -1} when there is none.
POINT pointOver(HWND window);
// The middle of a window, in screen coordinates.
POINT middleOf(HWND window);
// The middle of a top-level window's close button, in screen coordinates.
POINT closeButtonOf(HWND window);
