// A settings program that counts as idle before its form shows, as one whose other thread waits
// for input first: the form and its About page exist, hidden and not yet laid out, for a while
// before the form shows. Closing the form ends it.
#include <windows.h>

#include <initializer_list>

namespace {
constexpr DWORD lateFormMs = 1500;
constexpr int panelWidth = 320;
constexpr int panelHeight = 240;
constexpr const char* childClasses[] = {"TPageControl", "TTabSheet", "TPanel"};

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerClass(const char* name, WNDPROC procedure, HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassA(&windowClass);
}

HWND makeChild(const char* className, const char* caption, HWND parent, HINSTANCE instance)
{
    return CreateWindowExA(0, className, caption, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                           nullptr, instance, nullptr);
}

// Waiting on its own queue is what makes a program idle.
void idleFor(DWORD ms)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    registerClass("TSettingsForm", formProcedure, instance);
    for (const char* name : childClasses)
        registerClass(name, DefWindowProcA, instance);
    HWND form = CreateWindowExA(0, "TSettingsForm", "Late settings", WS_OVERLAPPEDWINDOW, 0, 0, 400,
                                300, nullptr, nullptr, instance, nullptr);
    HWND pages = makeChild("TPageControl", "", form, instance);
    HWND about = makeChild("TTabSheet", "About", pages, instance);
    HWND panel = makeChild("TPanel", "", about, instance);
    idleFor(lateFormMs);
    for (HWND child : {pages, about, panel})
        MoveWindow(child, 0, 0, panelWidth, panelHeight, FALSE);
    ShowWindow(form, SW_SHOW);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
