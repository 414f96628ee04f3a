// Opens the Direct3D plug-in on a window without a client area, so no back buffer can be made
// for it. Returns 0 only if open comes back, which it must not. Given a file name, the window
// creates that file when it is minimised, so a test can see the window was put out of the way.
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"

#include <windows.h>

namespace {
constexpr const char* windowClass = "D3dOpenFailureWindow";
const char* minimisedMarker = nullptr;

template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

LRESULT CALLBACK markMinimising(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE && wParam == SIZE_MINIMIZED && minimisedMarker) {
        HANDLE marker = CreateFileA(minimisedMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (marker != INVALID_HANDLE_VALUE)
            CloseHandle(marker);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND openWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = markMinimising;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = windowClass;
    RegisterClassA(&wc);
    return CreateWindowExA(0, windowClass, "no client area", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0,
                           nullptr, nullptr, wc.hInstance, nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        minimisedMarker = argv[1];
    HMODULE plugin = LoadLibraryA("mv_d3d_rast.dll");
    if (!plugin)
        return 2;
    auto create = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    HWND window = openWindow();
    RasterizerBase* rasterizer = create(nullptr);
    rasterizer->open(window);
    return 0;
}
