/*
 * Wraps the platform window calls the saver windows use, and runs a scene's start with messages
 * held back. startScene opens the pending-event list and starts the scene while system boxes are
 * raised to the top. It then replays what handlers kept, whether or not the start threw.
 */
#include "AppWindow.h"

#include "BoxesOnTop.h"
#include "SceneHost.h"

void AppWindow::createWindow(const char* title, int width, int height, DWORD extendedStyle,
                             DWORD style, HINSTANCE owner, HWND parent)
{
    // Looked up before CreateWindowExA runs, so it can only find a window that already existed.
    previousWindow = FindWindowA(className.c_str(), nullptr);
    setHandle(CreateWindowExA(extendedStyle, className.c_str(), title, style, 0, 0, width, height,
                              parent, nullptr, owner, nullptr));
}

void AppWindow::show(int how)
{
    ShowWindow(windowHandle, how);
}

void AppWindow::bringToFront()
{
    SetForegroundWindow(windowHandle);
    BringWindowToTop(windowHandle);
}

void AppWindow::focus()
{
    SetFocus(windowHandle);
}

void AppWindow::capture(bool on)
{
    if (on)
        SetCapture(windowHandle);
    else
        ReleaseCapture();
}

void AppWindow::destroy()
{
    DestroyWindow(windowHandle);
}

void AppWindow::setTitle(const char* title)
{
    SetWindowTextA(windowHandle, title);
}

void AppWindow::move(int x, int y)
{
    SetWindowPos(windowHandle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AppWindow::resize(int width, int height)
{
    SetWindowPos(windowHandle, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AppWindow::redraw()
{
    // No erase; UpdateWindow then sends WM_PAINT straight away rather than waiting for the queue.
    InvalidateRect(windowHandle, nullptr, FALSE);
    UpdateWindow(windowHandle);
}

void AppWindow::startTimer(UINT periodMs)
{
    timerIdentifier = defaultTimer;
    startTimer(periodMs, timerIdentifier);
}

void AppWindow::startTimer(UINT periodMs, UINT_PTR identifier)
{
    SetTimer(windowHandle, identifier, periodMs, nullptr);
}

void AppWindow::stopTimer()
{
    stopTimer(timerIdentifier);
}

void AppWindow::stopTimer(UINT_PTR identifier)
{
    KillTimer(windowHandle, identifier);
}

void AppWindow::drawNextFrame()
{
    redraw();
}

void AppWindow::startScene(SceneHost& scene, HWND window)
{
    pending.begin();
    try {
        // Scoped inside the try so the hook is removed before kept events are replayed, on failure
        // as well.
        BoxesOnTop boxesOnTop;
        scene.start(window);
    } catch (...) {
        handleKeptEvents();
        throw;
    }
    handleKeptEvents();
}

void AppWindow::handleKeptEvents()
{
    for (const PendingStartEvents::Event& event : pending.end()) {
        if (!IsWindow(windowHandle) && event.handler != &Window::onDestroy)
            continue;
        // The handled flag of a replayed message is read by nobody.
        bool handled = false;
        (this->*event.handler)(event.message, handled);
    }
}
