// A DLL that starts as the shipped ones do, with a thread-local object that counts its
// destructions: to show that the runtime's per-thread clean-up runs when a thread ends. The thread
// that loads it gets its object from a constructor, while the DLL is being set up.
#include <windows.h>

namespace {
volatile LONG destroyed = 0;
volatile DWORD watchedThread = 0;
volatile LONG destroyedWhenDllMainSawWatchedEnd = -1;

struct Counted
{
    bool made = false;
    ~Counted() { InterlockedIncrement(&destroyed); }
};

thread_local Counted counted;

struct MadeOnLoad
{
    MadeOnLoad() { counted.made = true; }
};

MadeOnLoad madeOnLoad;
} // namespace

extern "C" __declspec(dllexport) void makeThreadLocal()
{
    counted.made = true;
}

extern "C" __declspec(dllexport) LONG threadLocalsDestroyed()
{
    return destroyed;
}

extern "C" __declspec(dllexport) void watchThreadEnd(DWORD threadId)
{
    watchedThread = threadId;
}

// How many objects were destroyed when DllMain saw the watched thread end; -1 before it did.
extern "C" __declspec(dllexport) LONG destroyedWhenDllMainSawThreadEnd()
{
    return destroyedWhenDllMainSawWatchedEnd;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_THREAD_DETACH && GetCurrentThreadId() == watchedThread)
        destroyedWhenDllMainSawWatchedEnd = destroyed;
    return TRUE;
}
