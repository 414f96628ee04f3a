#pragma once
#include <windows.h>

// The Windows 95/98 screen-saver password: the desktop switch, the control panel's check and
// the system's change dialog. On Windows NT, which guards the desktop itself, none applies.

// "ScreenSaveUsePassword" of "\Control Panel\Desktop": on when its first byte is not 0.
bool desktopPasswordOn();
// True when the saver may close: on NT, with the desktop switch off, when the system's dialog
// accepts, or when the check itself is missing (the user is never locked out by a lost module).
bool verifySystemPassword(HWND window);
// The system's password-change dialog; 1 on NT, where nothing is done, else 0.
int changeSystemPassword(HWND window);
