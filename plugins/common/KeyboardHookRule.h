#pragma once
#include <windows.h>

// While the saver runs full screen, the keys that would switch away from it are swallowed:
// Ctrl+Esc, Alt+Tab and Alt+Esc, pressed or released. Everything else passes on.
bool swallowsKey(int code, DWORD virtualKey, DWORD flags, bool ctrlDown);
