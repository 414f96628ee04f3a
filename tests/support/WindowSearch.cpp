/*
 * Finds windows by class, caption, owning process and visibility through one callback. descendants
 * and shownWindowsOf each fill a WindowSearch and pass it as the enumeration context.
 * collectWindow appends, in enumeration order, every window that meets all the set conditions.
 */
#include "WindowSearch.h"

namespace {
constexpr int textSize = 512;

struct WindowSearch
{
    const char* className;
    const char* caption;
    DWORD processId; // 0: any
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK collectWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // A null caption, a zero process id or visibleOnly false each turns that condition off; the
    // class must always match.
    if (classOf(window) == search->className &&
        (!search->caption || textOf(window) == search->caption) &&
        (!search->processId || processId == search->processId) &&
        (!search->visibleOnly || IsWindowVisible(window)))
        search->found.push_back(window);
    return TRUE;
}
} // namespace

std::string classOf(HWND window)
{
    char name[64] = {};
    // Class names too long for the 64-character buffer are cut short.
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string textOf(HWND window)
{
    wchar_t wide[textSize] = {};
    // WM_GETTEXT copies at most textSize − 1 characters, and the result is then converted to the
    // ANSI code page.
    SendMessageW(window, WM_GETTEXT, textSize, reinterpret_cast<LPARAM>(wide));
    char text[textSize] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

std::vector<HWND> descendants(HWND parent, const char* className, const char* caption,
                              bool visibleOnly)
{
    WindowSearch search = {className, caption, 0, visibleOnly, {}};
    EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND descendant(HWND parent, const char* className, const char* caption)
{
    std::vector<HWND> found = descendants(parent, className, caption);
    // The first in enumeration order, which reaches a parent before its children.
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> shownWindowsOf(DWORD processId, const char* className)
{
    WindowSearch search = {className, nullptr, processId, true, {}};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
