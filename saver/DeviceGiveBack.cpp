#include "DeviceGiveBack.h"

namespace {
// Long enough for any driver that answers at all, short enough for the whole end to come within
// about three seconds.
constexpr DWORD deviceGiveBackWaitMs = 2000;

volatile LONG giveBackLeftRunning = FALSE;
} // namespace

bool giveBackWithin(LPTHREAD_START_ROUTINE giveBack, void* context)
{
    HANDLE thread = CreateThread(nullptr, 0, giveBack, context, 0, nullptr);
    if (!thread)
        return false;
    bool returned = WaitForSingleObject(thread, deviceGiveBackWaitMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    if (!returned)
        InterlockedExchange(&giveBackLeftRunning, TRUE);
    return returned;
}

bool deviceGiveBackLeftRunning()
{
    return giveBackLeftRunning != FALSE;
}

void resetDeviceGiveBack()
{
    InterlockedExchange(&giveBackLeftRunning, FALSE);
}
