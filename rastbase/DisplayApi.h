#pragma once
#include <windows.h>

// The two system calls behind the display modes, replaceable so tests can script the desktop.
struct DisplayApi
{
    BOOL(WINAPI* enumSettings)(LPCSTR device, DWORD index, DEVMODEA* mode);
    LONG(WINAPI* changeSettings)(DEVMODEA* mode, DWORD flags);
};

// Process-wide; resetRastbaseState puts the system calls back.
extern DisplayApi displayApi;
