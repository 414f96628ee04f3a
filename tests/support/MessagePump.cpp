/*
 * Helps tests run this thread's message queue: a thread timer that posts a quit, removal of a
 * leftover quit, a forced paint, and dispatch of a bounded number of waiting messages.
 */
#include "MessagePump.h"

namespace {
bool watchdogFired = false;

// The timer callback has no object to reach, so it records the firing in the file-wide flag, which
// each new watchdog clears.
void CALLBACK quitLoop(HWND, UINT, UINT_PTR, DWORD)
{
    watchdogFired = true;
    PostQuitMessage(0);
}
} // namespace

QuitWatchdog::QuitWatchdog(UINT timeoutMs) : timer(SetTimer(nullptr, 0, timeoutMs, quitLoop))
{
    watchdogFired = false;
}

QuitWatchdog::~QuitWatchdog()
{
    KillTimer(nullptr, timer);
}

bool QuitWatchdog::fired() const
{
    return watchdogFired;
}

bool takeQuitMessage()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

void repaint(HWND window)
{
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

void serveWaitingMessages(int limit)
{
    MSG message;
    for (int served = 0; served < limit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
         ++served) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
