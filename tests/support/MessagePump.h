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
