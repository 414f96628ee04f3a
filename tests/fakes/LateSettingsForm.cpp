// A settings program that counts as idle before its form exists, as one whose other thread
// waits for input first: the form, with the panel of its About page, shows a while later.
// Closing the form ends it.
#include <windows.h>

namespace {
constexpr DWORD lateFormMs = 1500;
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
    return CreateWindowExA(0, className, caption, WS_CHILD | WS_VISIBLE, 0, 0, 320, 240, parent,
                           nullptr, instance, nullptr);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Waiting on its own queue is what makes a program idle.
    DWORD start = GetTickCount();
    while (GetTickCount() - start < lateFormMs)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, lateFormMs, QS_ALLINPUT);
    registerClass("TSettingsForm", formProcedure, instance);
    for (const char* name : childClasses)
        registerClass(name, DefWindowProcA, instance);
    HWND form =
        CreateWindowExA(0, "TSettingsForm", "Late settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        400, 300, nullptr, nullptr, instance, nullptr);
    HWND about =
        makeChild("TTabSheet", "About", makeChild("TPageControl", "", form, instance), instance);
    makeChild("TPanel", "", about, instance);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
