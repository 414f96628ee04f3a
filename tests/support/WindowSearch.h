#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Windows of other programs found by class and caption, as a person reads them on the screen.
std::string classOf(HWND window);
// The window's text, asked in wide characters: Wine 8 hands the text of a control of another
// process (a tooltip's, a drop-down list's) over in full only so.
std::string textOf(HWND window);
// The windows anywhere below `parent` of this class and, unless null, this caption.
std::vector<HWND> descendants(HWND parent, const char* className, const char* caption = nullptr,
                              bool visibleOnly = false);
// The first of them, or null.
HWND descendant(HWND parent, const char* className, const char* caption);
// The visible top-level windows of one process of this class.
std::vector<HWND> shownWindowsOf(DWORD processId, const char* className);
