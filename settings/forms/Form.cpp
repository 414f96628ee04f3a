/*
 * Builds top-level forms on Container. The constructor registers the class when needed, sizes the
 * frame so the client area matches the scaled layout size, then creates the window and its tooltip
 * helper. handleMessage turns WM_CLOSE into formClose then destruction, and WM_DESTROY into
 * formDestroy and, for the main form, the end of the message loop. On WM_SIZE it calls formResize
 * after children are aligned.
 */
#include "Form.h"

#include "FormsLibrary.h"

#include <shellapi.h>

Form::Form(const char* className, const char* caption, DWORD style, DWORD extendedStyle,
           int clientWidth, int clientHeight, HWND owner)
{
    registerFormClass(className);
    RECT frame = scaledToScreen(boundsOf(0, 0, clientWidth, clientHeight));
    // Grows the client rectangle to the whole window rectangle for this style, so the window made
    // has the wanted client size.
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    attach(CreateWindowExA(extendedStyle | WS_EX_CONTROLPARENT, className, caption,
                           style | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                           frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                           forms().instance, nullptr));
    tooltips = std::make_unique<Hints>(window);
}

void Form::close()
{
    SendMessageA(window, WM_CLOSE, 0, 0);
}

void Form::destroy()
{
    if (IsWindow(window))
        DestroyWindow(window);
}

void Form::setClientSize(int width, int height)
{
    // Unlike the constructor, width and height here are used unscaled.
    RECT frame = boundsOf(0, 0, width, height);
    AdjustWindowRectEx(&frame, GetWindowLongA(window, GWL_STYLE), FALSE,
                       GetWindowLongA(window, GWL_EXSTYLE));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setClientWidth(int width)
{
    setClientSize(width, clientHeight());
}

void Form::setClientHeight(int height)
{
    setClientSize(clientWidth(), height);
}

int Form::clientWidth() const
{
    return clientRect().right;
}

int Form::clientHeight() const
{
    return clientRect().bottom;
}

void Form::centreOnScreen()
{
    RECT frame = {};
    GetWindowRect(window, &frame);
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    // Centres the whole frame on the primary screen, keeping its size.
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::acceptDroppedFiles(bool accept)
{
    DragAcceptFiles(window, accept);
}

int Form::pixelsPerInch() const
{
    return forms().pixelsPerInch;
}

HICON Form::icon() const
{
    return reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
}

LRESULT Form::handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_CLOSE:
        handled = true;
        formClose();
        destroy();
        return 0;
    case WM_DESTROY:
        formDestroy();
        // Only the main form's destruction ends the application's message loop.
        if (mainForm)
            PostQuitMessage(0);
        return 0;
    case WM_SIZE: {
        // The base aligns client-filling children first, so formResize sees them at their new
        // size.
        LRESULT result = Container::handleMessage(message, wParam, lParam, handled);
        formResize();
        return result;
    }
    case WM_SYSCOMMAND:
        // The main form is minimised with its application window, whose button the task bar shows.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && mainForm && GetWindow(window, GW_OWNER)) {
            handled = true;
            return SendMessageA(GetWindow(window, GW_OWNER), WM_SYSCOMMAND, wParam, lParam);
        }
        // Other system commands, and minimising a form that is not main or has no owner, go on to
        // the container's handling.
        [[fallthrough]];
    default:
        return Container::handleMessage(message, wParam, lParam, handled);
    }
}

void Form::paint(HDC context)
{
    RECT face = clientRect();
    // Fills the whole client area, not only the invalid part, with the button face colour.
    FillRect(context, &face, GetSysColorBrush(COLOR_BTNFACE));
}
