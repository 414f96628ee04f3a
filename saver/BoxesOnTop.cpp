#include "BoxesOnTop.h"

#include <cstring>

namespace {
constexpr const char* boxClass = "#32770";

// What the living BoxesOnTop holds.
struct BoxState
{
    // Windows 95 wants the hook for passing its calls on.
    HHOOK hook = nullptr;
    // The box last brought to the front: as it came up, or again once a box over it went.
    HWND box = nullptr;
};

BoxState state;

bool isBox(HWND window)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, boxClass) == 0;
}

LRESULT CALLBACK raiseActivatedBox(int code, WPARAM wParam, LPARAM lParam)
{
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && isBox(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        state.box = window;
    }
    return CallNextHookEx(state.hook, code, wParam, lParam);
}
} // namespace

BoxesOnTop::BoxesOnTop()
{
    state.hook = SetWindowsHookExA(WH_CBT, raiseActivatedBox, nullptr, GetCurrentThreadId());
}

BoxesOnTop::~BoxesOnTop()
{
    if (state.hook)
        UnhookWindowsHookEx(state.hook);
    state = BoxState{};
}

// The saver's window is the one that was just clicked or brought forward, so this process may
// take the foreground for its box.
void BoxesOnTop::giveKeyboardToBox()
{
    if (IsWindowVisible(state.box))
        SetForegroundWindow(state.box);
}
