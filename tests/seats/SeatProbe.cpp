// What one program of a seat leaves where programs of its prefix can see it, and whether another
// program sees it: a registry value, a window of a registered class and a named object.
//   seat_probe hold     makes all three and keeps them until released, or for 30 s at most
//   seat_probe look     exit code: 1 the value seen, 2 the window, 4 the object; 0 none of them
//   seat_probe release  ends the holding program; exit code 1 when there was none to end
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* probeKey = "SOFTWARE\\Brell\\SeatProbe";
constexpr const char* heldValue = "Held";
constexpr const char* probeClass = "MarvaneSeatProbe";
constexpr const char* heldObject = "MarvaneSeatProbeHeld";
constexpr const char* releaseEvent = "MarvaneSeatProbeRelease";
constexpr DWORD holdMs = 30000;

enum Seen
{
    valueSeen = 1,
    windowSeen = 2,
    objectSeen = 4,
};

void writeHeldValue()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, probeKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const DWORD held = 1;
    RegSetValueExA(key, heldValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&held), sizeof held);
    RegCloseKey(key);
}

bool heldValueSeen()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, probeKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool seen =
        RegQueryValueExA(key, heldValue, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return seen;
}

HWND makeProbeWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = probeClass;
    if (!RegisterClassA(&windowClass))
        return nullptr;
    return CreateWindowExA(0, probeClass, "seat probe", WS_OVERLAPPED, 0, 0, 32, 32, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

// Serves the window until the release event is set or the time is up.
void holdUntilReleased(HANDLE release)
{
    const DWORD end = GetTickCount() + holdMs;
    for (DWORD now = GetTickCount(); now < end; now = GetTickCount()) {
        if (MsgWaitForMultipleObjects(1, &release, FALSE, end - now, QS_ALLINPUT) == WAIT_OBJECT_0)
            return;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
}

int hold()
{
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, releaseEvent);
    HANDLE object = CreateMutexA(nullptr, FALSE, heldObject);
    HWND window = makeProbeWindow();
    writeHeldValue();
    if (!release || !object || !window) {
        std::printf("could not make what the probe holds\n");
        return 1;
    }
    holdUntilReleased(release);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, probeKey);
    DestroyWindow(window);
    CloseHandle(object);
    CloseHandle(release);
    return 0;
}

int look()
{
    int seen = 0;
    if (heldValueSeen())
        seen |= valueSeen;
    if (FindWindowA(probeClass, nullptr))
        seen |= windowSeen;
    if (HANDLE object = OpenMutexA(SYNCHRONIZE, FALSE, heldObject)) {
        seen |= objectSeen;
        CloseHandle(object);
    }
    std::printf("seen: value %d, window %d, object %d\n", (seen & valueSeen) != 0,
                (seen & windowSeen) != 0, (seen & objectSeen) != 0);
    return seen;
}

int release()
{
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, releaseEvent);
    if (!event)
        return 1;
    SetEvent(event);
    CloseHandle(event);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "hold") == 0)
        return hold();
    if (std::strcmp(mode, "look") == 0)
        return look();
    if (std::strcmp(mode, "release") == 0)
        return release();
    std::printf("usage: seat_probe hold|look|release\n");
    return 2;
}
