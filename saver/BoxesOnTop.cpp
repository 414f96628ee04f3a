#include "BoxesOnTop.h"

#include <cstring>

namespace {
constexpr const char* boxClass = "#32770";

// The hook of the living BoxesOnTop: Windows 95 wants it for passing its calls on.
HHOOK boxHook = nullptr;

bool isBox(HWND window)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, boxClass) == 0;
}

LRESULT CALLBACK raiseActivatedBox(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && isBox(window))
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return CallNextHookEx(boxHook, code, wParam, lParam);
}
} // namespace

BoxesOnTop::BoxesOnTop()
{
    boxHook = SetWindowsHookExA(WH_CBT, raiseActivatedBox, nullptr, GetCurrentThreadId());
}

BoxesOnTop::~BoxesOnTop()
{
    if (boxHook)
        UnhookWindowsHookEx(boxHook);
    boxHook = nullptr;
}
