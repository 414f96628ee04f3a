/*
 * Checks the geometry of live windows with rectangles in screen coordinates. shownPart clips a
 * window's rectangle by its ancestors up to the first top-level one, using that window's client
 * area rather than its frame. showsWhole, showsNothing and controlsCutOff build on that clip,
 * while centredOnScreen and sizeOf read the window rectangle alone.
 */
#include "WindowLayout.h"

namespace {
RECT clientOnScreen(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // GetClientRect gives the client area with its corner at (0, 0); mapping both corners as two
    // points moves it onto the screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

BOOL CALLBACK collectCutOff(HWND window, LPARAM context)
{
    if (IsWindowVisible(window) && !showsWhole(window))
        reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    // Returning TRUE keeps EnumChildWindows going, so every visible descendant, not only direct
    // children, is checked.
    return TRUE;
}
} // namespace

RECT shownPart(HWND window)
{
    RECT shown = {};
    GetWindowRect(window, &shown);
    // Walks up to the first window without WS_CHILD, clips by its client area so its frame hides
    // nothing, and stops there. An empty intersection returns the empty rectangle at once.
    for (HWND parent = GetParent(window); parent; parent = GetParent(parent)) {
        bool topLevel = (GetWindowLongA(parent, GWL_STYLE) & WS_CHILD) == 0;
        RECT area = {};
        if (topLevel)
            area = clientOnScreen(parent);
        else
            GetWindowRect(parent, &area);
        if (!IntersectRect(&shown, &shown, &area))
            return {};
        if (topLevel)
            break;
    }
    return shown;
}

bool showsWhole(HWND window)
{
    if (!IsWindowVisible(window))
        return false;
    RECT whole = {};
    GetWindowRect(window, &whole);
    RECT shown = shownPart(window);
    return EqualRect(&whole, &shown) != FALSE;
}

bool showsNothing(HWND window)
{
    RECT shown = shownPart(window);
    return !IsWindowVisible(window) || IsRectEmpty(&shown);
}

bool centredOnScreen(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    // With left 462 and right 563 on a 1024-pixel screen, the sum is 1025 − 1024 = 1, within the
    // allowance.
    int offCentreX = area.left + area.right - GetSystemMetrics(SM_CXSCREEN);
    int offCentreY = area.top + area.bottom - GetSystemMetrics(SM_CYSCREEN);
    // Twice the distance of the middles, so an odd size may be half a pixel off.
    return offCentreX >= -2 && offCentreX <= 2 && offCentreY >= -2 && offCentreY <= 2;
}

std::vector<HWND> controlsCutOff(HWND parent)
{
    std::vector<HWND> cutOff;
    EnumChildWindows(parent, collectCutOff, reinterpret_cast<LPARAM>(&cutOff));
    return cutOff;
}

std::vector<std::string> windowNames(const std::vector<HWND>& windows)
{
    std::vector<std::string> names;
    for (HWND window : windows) {
        char className[64] = {};
        char caption[256] = {};
        GetClassNameA(window, className, sizeof className);
        GetWindowTextA(window, caption, sizeof caption);
        names.push_back(std::string(className) + " \"" + caption + "\"");
    }
    return names;
}

SIZE sizeOf(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return {area.right - area.left, area.bottom - area.top};
}
