#pragma once
#include <windows.h>

// Ends a message loop of this thread after a while, so a test of a loop can never hang.
class QuitWatchdog
{
  public:
    explicit QuitWatchdog(UINT timeoutMs = 5000);
    ~QuitWatchdog();
    QuitWatchdog(const QuitWatchdog&) = delete;
    QuitWatchdog& operator=(const QuitWatchdog&) = delete;

    bool fired() const;

  private:
    UINT_PTR timer;
};

// Removes a quit request a destroyed window left in this thread's queue.
bool takeQuitMessage();

// Sends WM_PAINT the way the message loop does: invalidate, then update.
void repaint(HWND window);

// Serves what waits in this thread's queue, paints included, as the message loop of a box or a
// wait does; at most `limit` messages, so a window that never validates cannot keep it going.
void serveWaitingMessages(int limit = 50);

// Serves this thread's messages (and its hooks) until `done` holds or the time is up.
// Returns `done()` at the end.
template <typename Done> bool serveMessagesUntil(Done done, DWORD timeoutMs = 3000)
{
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeoutMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    return done();
}
