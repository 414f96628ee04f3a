// A Winamp player as the saver drives it: a hidden window of the player's class that records
// every message of the player's window interface. The first argument, when given, is its
// version number in hexadecimal (default 2091), "silent" for a player that never answers a
// message, or "windowless" for one that ends without opening its window. It ends on WM_CLOSE,
// or by itself after 30 s.
#include "FakeLog.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* playerClass = "Winamp v1.x";
constexpr UINT_PTR lifeTimer = 1;
constexpr UINT lifeMs = 30000;

struct FakeWinamp
{
    LRESULT version = 0x2091;
};

FakeWinamp fake;

void logMessage(const char* kind, WPARAM wParam, LPARAM lParam)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s %u %ld", kind, static_cast<unsigned>(wParam),
                  static_cast<long>(lParam));
    appendFakeLog(line);
}

LRESULT onCopyData(const COPYDATASTRUCT& data)
{
    char line[1100];
    std::snprintf(line, sizeof line, "copydata %lu %lu %.*s",
                  static_cast<unsigned long>(data.dwData), static_cast<unsigned long>(data.cbData),
                  static_cast<int>(data.cbData), static_cast<const char*>(data.lpData));
    appendFakeLog(line);
    return TRUE;
}

LRESULT CALLBACK playerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER:
        logMessage("user", wParam, lParam);
        return lParam == 0 ? fake.version : 1;
    case WM_COPYDATA:
        return onCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_CLOSE:
        logMessage("close", wParam, lParam);
        DestroyWindow(window);
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show)
{
    if (__argc > 1 && std::strcmp(__argv[1], "windowless") == 0)
        return 0;
    bool silent = __argc > 1 && std::strcmp(__argv[1], "silent") == 0;
    if (__argc > 1 && !silent)
        fake.version = static_cast<LRESULT>(std::strtol(__argv[1], nullptr, 16));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = playerProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = playerClass;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, playerClass, "Winamp", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    // Hidden when the saver starts it, as the saver asks.
    ShowWindow(window, show);
    if (silent) {
        Sleep(lifeMs);
        return 0;
    }
    SetTimer(window, lifeTimer, lifeMs, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
