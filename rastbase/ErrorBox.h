#pragma once
#include <windows.h>

// Every message box of the base library goes through one function, so tests can record the
// text instead of waiting on a box nobody closes.
using ErrorBoxFunction = int (*)(HWND owner, const char* text, const char* caption, UINT style);

// Process-wide; resetRastbaseState puts MessageBoxA back.
extern ErrorBoxFunction errorBoxFunction;

// MessageBoxA itself.
int systemErrorBox(HWND owner, const char* text, const char* caption, UINT style);
int showErrorBox(HWND owner, const char* text, const char* caption, UINT style);
