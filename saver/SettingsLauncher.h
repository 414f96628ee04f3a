#pragma once
#include <windows.h>

// Starts "MarvaneCP.exe <switch>" and waits until it takes input; false, after the installation
// error, when it cannot.
bool startSettingsProgram(const char* switchText);

// Starts "MarvaneCP.exe <switch>" and returns the panel of the "About" page of the settings form
// it shows, or null.
HWND launchSettingsProgram(const char* switchText);

// Follows a path of window classes ("\A\B\C") from `parent` (null: the desktop's top-level
// windows); the caption applies to the last.
HWND findWindowByPath(const char* path, const char* caption, HWND parent = nullptr);
