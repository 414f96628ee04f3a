#pragma once

// True on the Windows NT line, where the saver asks for no password and hooks the keyboard.
bool isWindowsNT();
// The major version on the Windows NT line, 0 elsewhere; above 4 means Windows 2000 or later.
int ntMajorVersion();
