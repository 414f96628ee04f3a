#include "D3dxFailure.h"

#include "D3dx.h"
#include "ErrorBox.h"

namespace {
constexpr const char* errorCaption = "D3DX Error";
constexpr DWORD errorTextSize = 100;
// The saver cannot draw without its device: the process ends, and says so in its exit code.
constexpr UINT deviceFailureExitCode = 1;

HRESULT lastResult = S_OK;
} // namespace

HRESULT recordD3dxResult(HRESULT result)
{
    lastResult = result;
    return result;
}

void resetD3dxFailure()
{
    lastResult = S_OK;
}

void fatalD3dxReport(HWND window)
{
    if (window)
        ShowWindow(window, SW_MINIMIZE);
    if (lastResult != S_OK) {
        char text[errorTextSize] = {};
        D3DXGetErrorString(lastResult, errorTextSize, text);
        showErrorBox(GetDesktopWindow(), text, errorCaption, MB_OK);
    }
    ExitProcess(deviceFailureExitCode);
}
