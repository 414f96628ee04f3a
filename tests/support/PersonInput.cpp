#include "PersonInput.h"

#include "WindowLayout.h"

#include <iterator>
#include <vector>

namespace {
constexpr int searchStep = 2;
constexpr DWORD foregroundTimeoutMs = 10000;
constexpr DWORD pointerTimeoutMs = 5000;
constexpr DWORD pollMs = 10;

// Absolute positions are in 65536ths of the screen, taken back to the pixel they fall in: the
// first 65536th inside the pixel is its own.
LONG absolute(LONG pixel, int screenSize)
{
    return static_cast<LONG>((pixel * 65536LL + screenSize - 1) / screenSize);
}

INPUT mouseAt(POINT screen, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolute(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absolute(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    return input;
}

INPUT keyEvent(WORD key, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = flags;
    return input;
}

bool pointerAt(POINT screen)
{
    POINT pointer = {};
    return GetCursorPos(&pointer) && pointer.x == screen.x && pointer.y == screen.y;
}

bool underPointer(HWND window, POINT screen)
{
    return WindowFromPoint(screen) == window;
}
} // namespace

void moveMouseTo(POINT screen)
{
    INPUT move = mouseAt(screen, 0);
    SendInput(1, &move, sizeof move);
}

// Every event carries the place, so the press lands there even if the system moves the pointer
// in between (as it does when the display mode changes).
bool clickAt(POINT screen)
{
    moveMouseTo(screen);
    for (DWORD waited = 0; !pointerAt(screen); waited += pollMs) {
        if (waited >= pointerTimeoutMs)
            return false;
        Sleep(pollMs);
    }
    INPUT click[] = {mouseAt(screen, MOUSEEVENTF_LEFTDOWN), mouseAt(screen, MOUSEEVENTF_LEFTUP)};
    SendInput(2, click, sizeof(INPUT));
    return true;
}

void clickWhereThePointerIs()
{
    INPUT click[2] = {};
    click[0].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].type = INPUT_MOUSE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, click, sizeof(INPUT));
}

void pressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> events;
    for (WORD key : keys)
        events.push_back(keyEvent(key, 0));
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        events.push_back(keyEvent(*key, KEYEVENTF_KEYUP));
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

void pressKey(WORD virtualKey)
{
    pressKeys({virtualKey});
}

void closeWithAltF4(HWND window)
{
    clickAt(pointOver(window));
    // The keys go to the form the click brought forward.
    HWND form = GetAncestor(window, GA_ROOT);
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != form && GetTickCount() - start < foregroundTimeoutMs)
        Sleep(pollMs);
    pressKeys({VK_MENU, VK_F4});
}

POINT pointOver(HWND window)
{
    RECT shown = shownPart(window);
    // A person clicks a form inside its frame, not on its edges.
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        GetClientRect(window, &shown);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    }
    POINT middle = {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    if (!IsRectEmpty(&shown) && underPointer(window, middle))
        return middle;
    for (int y = shown.top + searchStep; y < shown.bottom - searchStep; y += searchStep)
        for (int x = shown.left + searchStep; x < shown.right - searchStep; x += searchStep)
            if (underPointer(window, {x, y}))
                return {x, y};
    return {-1, -1};
}

POINT middleOf(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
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
