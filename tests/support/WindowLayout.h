#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The window's outer size.
SIZE sizeOf(HWND window);
// What of a window shows on screen: its rectangle clipped by every ancestor and by the client
// area of its top-level window (screen coordinates). Empty when nothing shows. Works on the
// windows of other processes too.
RECT shownPart(HWND window);
// The window and all its ancestors are visible and none of it is clipped away.
bool showsWhole(HWND window);
// Nothing of the window shows: it or an ancestor is hidden, or it lies outside what they show.
bool showsNothing(HWND window);
// The window's middle is the screen's, to a pixel.
bool centredOnScreen(HWND window);
// The visible windows below `parent` that do not show whole.
std::vector<HWND> controlsCutOff(HWND parent);
// Windows by class and caption, as "class \"caption\"", for a test's message.
std::vector<std::string> windowNames(const std::vector<HWND>& windows);
