#pragma once
// Read before GoogleTest's own headers (forced include). The compiler's win32 thread model,
// which the shipped binaries need, has no std::mutex; GoogleTest wants one only for this class,
// so it gets one made of a Win32 event.
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {
class Notification
{
  public:
    Notification() : event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event); }
    void WaitForNotification() { WaitForSingleObject(event, INFINITE); }

  private:
    HANDLE event;
};
} // namespace testing::internal
