#include "Window.h"

#include "ErrorBox.h"

#include <mmsystem.h>

namespace {
constexpr const char* cannotCreateText = "Cannot create main window!";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr const char* registerFailedText = "RegisterClass: failed";
constexpr const char* errorCaption = "Error";

using Handler = LRESULT (Window::*)(const MessageRecord&, bool&);

struct Route
{
    UINT message;
    Handler handler;
};

// Which handler receives which message; anything else goes to the default processing.
const Route routes[] = {
    {WM_CREATE, &Window::onCreate},
    {WM_PAINT, &Window::onPaint},
    {WM_DESTROY, &Window::onDestroy},
    {WM_SYSCOMMAND, &Window::onSysCommand},
    {WM_MOUSEMOVE, &Window::onMouseMove},
    {WM_ACTIVATE, &Window::onActivate},
    {WM_LBUTTONDOWN, &Window::onLButtonDown},
    {WM_RBUTTONDOWN, &Window::onRButtonDown},
    {WM_MBUTTONDOWN, &Window::onMButtonDown},
    {WM_LBUTTONUP, &Window::onLButtonUp},
    {WM_RBUTTONUP, &Window::onRButtonUp},
    {WM_MBUTTONUP, &Window::onMButtonUp},
    {WM_KEYDOWN, &Window::onKeyDown},
    {WM_KEYUP, &Window::onKeyUp},
    {WM_CHAR, &Window::onChar},
    {WM_SETFOCUS, &Window::onFocus},
    {WM_KILLFOCUS, &Window::onFocus},
    {WM_SIZE, &Window::onSize},
    {WM_USER, &Window::onUser},
    {WM_HELP, &Window::onHelp},
    {MM_MCINOTIFY, &Window::onMciNotify},
    {WM_WINDOWPOSCHANGING, &Window::onWindowPosChanging},
    {WM_WINDOWPOSCHANGED, &Window::onWindowPosChanged},
    {WM_CLOSE, &Window::onClose},
    {WM_DISPLAYCHANGE, &Window::onDisplayChange},
    {WM_SYSKEYDOWN, &Window::onSysKeyDown},
    {WM_ERASEBKGND, &Window::onEraseBackground},
};

Window* currentWindow = nullptr;
} // namespace

Window::~Window()
{
    UnregisterClassA(className.c_str(), instance);
    if (currentWindow == this)
        currentWindow = nullptr;
}

void Window::registerClass(WNDPROC procedure)
{
    registerClassWithStyle(procedure, CS_HREDRAW | CS_VREDRAW);
}

void Window::registerClassWithStyle(WNDPROC procedure, UINT style)
{
    WNDCLASSA windowClass = {};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassA(&windowClass))
        showErrorBox(GetActiveWindow(), registerFailedText, errorCaption, MB_OK);
}

void Window::attach(const char* name, HINSTANCE owner)
{
    instance = owner;
    className = name;
    currentWindow = this;
    registerClass(wndProc);
}

void Window::createWindow(const char* title, int width, int height, DWORD extendedStyle,
                          DWORD style, HINSTANCE owner, HWND parent)
{
    setHandle(CreateWindowExA(extendedStyle, className.c_str(), title, style, 0, 0, width, height,
                              parent, nullptr, owner, nullptr));
}

void Window::setHandle(HWND handle)
{
    // The run mode sees the null handle, cleans up and ends with a failure exit code.
    if (!handle)
        showErrorBox(GetActiveWindow(), cannotCreateText, fatalErrorCaption, MB_OK);
    windowHandle = handle;
}

LRESULT CALLBACK Window::wndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (currentWindow) {
        if (message == WM_CREATE)
            currentWindow->windowHandle = window;
        bool handled = false;
        LRESULT result = currentWindow->dispatch({window, message, wParam, lParam}, handled);
        if (handled)
            return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Window::dispatch(const MessageRecord& m, bool& handled)
{
    for (const Route& route : routes) {
        if (route.message == m.message)
            return (this->*route.handler)(m, handled);
    }
    return 0;
}

LRESULT Window::onDestroy(const MessageRecord&, bool&)
{
    PostQuitMessage(0);
    return 0;
}

// Every other handler by default leaves the message to the default processing.
LRESULT Window::onCreate(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onPaint(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onSysCommand(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onMouseMove(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onActivate(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onLButtonDown(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onRButtonDown(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onMButtonDown(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onLButtonUp(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onRButtonUp(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onMButtonUp(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onKeyDown(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onKeyUp(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onChar(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onFocus(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onReserved(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onSize(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onUser(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onHelp(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onMciNotify(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onWindowPosChanging(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onWindowPosChanged(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onClose(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onDisplayChange(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onSysKeyDown(const MessageRecord&, bool&)
{
    return 0;
}

LRESULT Window::onEraseBackground(const MessageRecord&, bool&)
{
    return 0;
}
