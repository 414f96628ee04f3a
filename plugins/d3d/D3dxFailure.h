#pragma once
#include <windows.h>

// The result of the last utility-library call, kept library-wide for the fatal report.
HRESULT recordD3dxResult(HRESULT result);
void resetD3dxFailure();

// The device cannot be had: minimise the saver window, show the library's text for the last
// result over the desktop, and end the process.
[[noreturn]] void fatalD3dxReport(HWND window);
