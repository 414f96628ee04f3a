#include "PersonInput.h"

namespace {
constexpr DWORD pointerWaitMs = 10;
constexpr DWORD pointerTimeoutMs = 5000;

INPUT mouseInput(DWORD button, POINT at)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Absolute positions run from 0 to 65535 across the screen.
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    return input;
}

bool pointerAt(POINT at)
{
    POINT pointer = {};
    return GetCursorPos(&pointer) && pointer.x == at.x && pointer.y == at.y;
}

INPUT keyInput(WORD virtualKey, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    return input;
}
} // namespace

POINT middleOf(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// Every event carries the place, so the press lands there even if the system moves the pointer
// in between (as it does when the display mode changes).
bool clickAt(POINT at)
{
    INPUT move = mouseInput(0, at);
    SendInput(1, &move, sizeof(INPUT));
    for (DWORD waited = 0; !pointerAt(at); waited += pointerWaitMs) {
        if (waited >= pointerTimeoutMs)
            return false;
        Sleep(pointerWaitMs);
    }
    INPUT click[] = {mouseInput(MOUSEEVENTF_LEFTDOWN, at), mouseInput(MOUSEEVENTF_LEFTUP, at)};
    SendInput(2, click, sizeof(INPUT));
    return true;
}

void pressKey(WORD virtualKey)
{
    INPUT keys[] = {keyInput(virtualKey, 0), keyInput(virtualKey, KEYEVENTF_KEYUP)};
    SendInput(2, keys, sizeof(INPUT));
}

// The last button at the right end of the title bar.
POINT closeButtonOf(HWND window)
{
    TITLEBARINFO titleBar = {};
    titleBar.cbSize = sizeof titleBar;
    GetTitleBarInfo(window, &titleBar);
    const RECT& bar = titleBar.rcTitleBar;
    return {bar.right - GetSystemMetrics(SM_CXSIZE) / 2, (bar.top + bar.bottom) / 2};
}
