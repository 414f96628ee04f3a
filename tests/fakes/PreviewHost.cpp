// A Display Properties that ends without destroying its window, as one that crashes does: it
// shows a window for a preview ("/p" with the window's number) and, when asked to close, ends its
// process at once, its window still there.
#include <windows.h>

namespace {
constexpr const char* hostClass = "MarvanePreviewHost";

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE)
        ExitProcess(0);
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = hostClass;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    RegisterClassA(&windowClass);
    CreateWindowExA(0, hostClass, "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150,
                    nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
