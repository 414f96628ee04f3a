/*
 * Sends every window message through one static procedure to the Window object attached last.
 * wndProc packs the message into a Delivery and runs deliver under runInFaultFrame; deliver finds
 * the message in the routes table and calls that virtual handler, and DefWindowProcA answers
 * whatever no handler claims with handled. Exceptions cannot cross the system's dispatch, so
 * deliver catches them and keeps the first in the shared state, where the message loop collects
 * it.
 */
#include "Window.h"

#include "ErrorBox.h"
#include "FatalFault.h"
#include "FaultFrame.h"

#include <mmsystem.h>

#include <exception>

namespace {
constexpr const char* cannotCreateText = "Cannot create main window!";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr const char* registerFailedText = "RegisterClass: failed";
constexpr const char* errorCaption = "Error";

using Handler = LRESULT (Window::*)(const MessageRecord&, bool&);

// One row of the routing table; dispatch scans the rows in order, so the first row with a matching
// message number wins.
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

// One message on its way to the current window object.
struct Delivery
{
    Window* current;
    MessageRecord message;
};

// The window framework's process-wide state.
struct WindowState
{
    // Every message goes to this object, the last attached.
    Window* current = nullptr;
    // The first exception a handler threw, waiting for the message loop: it cannot pass back
    // through the system's dispatch.
    std::exception_ptr handlerFailure;
};

// Shared by attach, the destructor, wndProc, deliver and the failure functions; nothing here locks
// it.
WindowState state;
} // namespace

// Clears every shared reference that still names this object or its window, so later messages fall
// to DefWindowProcA instead of reaching a destroyed object.
Window::~Window()
{
    UnregisterClassA(className.c_str(), instance);
    if (runChanges.window == windowHandle)
        runChanges.window = nullptr;
    if (state.current == this)
        state.current = nullptr;
}

// Redraws the whole client area when the width or height changes; a subclass can override this to
// pass another style to registerClassWithStyle.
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
    // A failure is only reported in a box; the caller carries on and cannot tell from any return
    // value.
    if (!RegisterClassA(&windowClass))
        showErrorBox(GetActiveWindow(), registerFailedText, errorCaption, MB_OK);
}

// Must come before the window is created: WM_CREATE and every later message go to state.current,
// so attaching another object afterwards takes all messages away from this one.
void Window::attach(const char* name, HINSTANCE owner)
{
    instance = owner;
    className = name;
    state.current = this;
    registerClass(wndProc);
}

void Window::setHandle(HWND handle)
{
    // The run mode sees the null handle, cleans up and ends with a failure exit code.
    if (!handle)
        showErrorBox(GetActiveWindow(), cannotCreateText, fatalErrorCaption, MB_OK);
    windowHandle = handle;
    runChanges.window = handle;
}

LRESULT CALLBACK Window::wndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Once a fault ends the run, the run's objects may be damaged: the system handles the rest.
    if (!state.current || endingFatally())
        return DefWindowProcA(window, message, wParam, lParam);
    // The Delivery lives on this stack frame and reaches deliver as the void* context it takes.
    Delivery delivery = {state.current, {window, message, wParam, lParam}};
    return runInFaultFrame(deliver, &delivery);
}

LRESULT Window::deliver(void* context)
{
    const Delivery& delivery = *static_cast<Delivery*>(context);
    const MessageRecord& m = delivery.message;
    // WM_CREATE arrives while the window is still being created, before setHandle can get the
    // handle, so it is recorded here for handlers that need it during creation.
    if (m.message == WM_CREATE)
        delivery.current->windowHandle = m.window;
    try {
        bool handled = false;
        LRESULT result = delivery.current->dispatch(m, handled);
        if (handled)
            return result;
    } catch (...) {
        // A half-handled message gets no default processing either.
        if (!state.handlerFailure)
            state.handlerFailure = std::current_exception();
        return 0;
    }
    return DefWindowProcA(m.window, m.message, m.wParam, m.lParam);
}

void Window::rethrowHandlerFailure()
{
    if (std::exception_ptr failure = takeHandlerFailure())
        std::rethrow_exception(failure);
}

std::exception_ptr Window::takeHandlerFailure()
{
    // Emptying the slot lets the next handler failure be kept and makes a second call return null.
    std::exception_ptr failure = state.handlerFailure;
    state.handlerFailure = nullptr;
    return failure;
}

LRESULT Window::dispatch(const MessageRecord& m, bool& handled)
{
    // A message with no row returns 0 with handled still false, so deliver passes it to
    // DefWindowProcA.
    for (const Route& route : routes) {
        if (route.message == m.message)
            return (this->*route.handler)(m, handled);
    }
    return 0;
}

LRESULT Window::onDestroy(const MessageRecord&, bool&)
{
    // handled stays false, so WM_DESTROY still gets default processing; the posted WM_QUIT ends
    // the message loop.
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

// Both WM_SETFOCUS and WM_KILLFOCUS come here; an override tells them apart by m.message.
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

// Left unhandled, erasing goes to DefWindowProcA, which fills with the class's black background
// brush.
LRESULT Window::onEraseBackground(const MessageRecord&, bool&)
{
    return 0;
}
