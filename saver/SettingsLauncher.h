#pragma once
#include <windows.h>

// Starts "MarvaneCP.exe <switch>" and returns the panel of its "About" page, or null.
HWND launchSettingsProgram(const char* switchText);

// Follows a path of window classes ("\A\B\C") from the desktop; the caption applies to the last.
HWND findWindowByPath(const char* path, const char* caption);
