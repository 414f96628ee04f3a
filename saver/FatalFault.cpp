#include "FatalFault.h"

#include "BoxesOnTop.h"
#include "CdAudioPlayer.h"
#include "DeviceGiveBack.h"
#include "ErrorBox.h"
#include "ExitCodes.h"
#include "WinampPlayer.h"

#include <csignal>
#include <exception>

RunChanges runChanges = {};

namespace {
constexpr const char* abnormalTerminationText = "Abnormal program termination.";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr const char* messageBoxClass = "#32770";
// How long a later fault gives the first one to put its message up (or, once it is answered,
// to end the process) before it ends the process itself. Giving the display mode back alone
// can take seconds while the window's thread is held up.
constexpr DWORD firstFaultGraceMs = 10000;
constexpr DWORD waitStepMs = 50;
constexpr DWORD informationalSeverity = 1;
// Committed at once, so the way out never has to grow it.
constexpr SIZE_T fatalFiberStack = 64 << 10;
// The Glide libraries a plug-in may have loaded, and their shutdown as they export it.
constexpr const char* glideLibraries[] = {"glide3x.dll", "glide2x.dll"};
constexpr const char* glideShutdownExport = "_grGlideShutdown@0";

// The fatal path's own state, ready before the run starts.
struct FatalFaultState
{
    volatile LONG entries;
    volatile DWORD endingThread;
    // A thread whose stack has overflowed has no room left to end the run: it switches to this
    // fiber, whose stack is set aside beforehand. Fibers came after Windows 95, so they are
    // looked up; without them the path runs on what is left of the overflowed stack.
    void* fatalFiber;
    decltype(&ConvertThreadToFiber) convertThreadToFiber;
    decltype(&SwitchToFiber) switchToFiber;
};

FatalFaultState state = {};

bool isNotice(const EXCEPTION_RECORD& record)
{
    return (record.ExceptionCode >> 30) == informationalSeverity &&
           !(record.ExceptionFlags & EXCEPTION_NONCONTINUABLE);
}

void giveBackRunChanges()
{
    if (runChanges.displayModeChanged)
        ChangeDisplaySettingsA(nullptr, 0);
    if (runChanges.screenSaverRunning) {
        BOOL scratch = FALSE;
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
    }
    if (runChanges.keyboardHook)
        UnhookWindowsHookEx(runChanges.keyboardHook);
}

// Music the run started would play on without it: the player is asked to close as at the end
// of a run, and the CD is stopped and closed, once the desktop's display mode is back. The fault
// may have left the drive's driver busy or its lock held: the message shows all the same.
void giveBackMusic()
{
    if (HWND player = runChanges.musicPlayerWindow)
        WinampPlayer::postClose(player);
    if (runChanges.cdAudioOpen)
        CdAudioPlayer::stopAndCloseDevice();
}

DWORD WINAPI shutDownGlide(void* shutdown)
{
    reinterpret_cast<void(WINAPI*)()>(shutdown)();
    return 0;
}

// A card that drives the monitor through pass-through would go on showing the run's last frame
// over the message, and ending the process skips the library's own clean-up. The library's own
// shutdown gives the card back without the plug-in's objects: it closes whatever the plug-in
// opened and needs no context. The fault may also have stopped the card's own threads.
void giveBackGlideCard()
{
    for (const char* library : glideLibraries) {
        HMODULE module = GetModuleHandleA(library);
        FARPROC shutdown = module ? GetProcAddress(module, glideShutdownExport) : nullptr;
        if (shutdown)
            giveBackWithin(shutDownGlide, reinterpret_cast<void*>(shutdown));
    }
}

// The message must not end up under the saver's topmost window, nor without a cursor.
void giveBackScreen()
{
    HWND window = runChanges.window;
    DWORD owner = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    if (owner == GetCurrentThreadId()) {
        DestroyWindow(window);
    } else if (window) {
        // Its own thread closes it, if that thread still takes messages.
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    while (ShowCursor(TRUE) < 0) {
    }
}

void showFatalBox()
{
    showErrorBox(GetDesktopWindow(), abnormalTerminationText, fatalErrorCaption,
                 MB_OK | MB_TOPMOST | MB_SETFOREGROUND);
}

// The saver's topmost window stays up while its own thread does not take the close, and some
// systems (Wine) leave a box asked for with MB_TOPMOST below it: the box is raised above it as
// it comes up.
void showFatalMessage()
{
    if (IsWindow(runChanges.window)) {
        BoxesOnTop boxesOnTop;
        showFatalBox();
        return;
    }
    showFatalBox();
}

// Gives back what the run changed and shows the message: the first fault's part.
[[noreturn]] void endClaimedRun();

// The first fault to get here ends the run; every later one follows it.
bool claimFatalPath()
{
    if (InterlockedIncrement(&state.entries) > 1)
        return false;
    state.endingThread = GetCurrentThreadId();
    return true;
}

[[noreturn]] void endProcess()
{
    TerminateProcess(GetCurrentProcess(), exitAbnormally);
    ExitProcess(exitAbnormally);
}

// Whether the first fault's message is on the screen, for the user to answer.
bool firstMessageShowing()
{
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, messageBoxClass, nullptr))) {
        if (GetWindowThreadProcessId(window, nullptr) == state.endingThread &&
            IsWindowVisible(window))
            return true;
    }
    return false;
}

// A fault on the first fault's own thread, on its way out, ends the process at once: what the
// run changed is given back first. A fault on another thread leaves the first one's message up
// until it is answered, but this thread may hold a lock the first one needs (the heap's, a
// driver's): when no message comes up in time, or the process does not end once it is
// answered, this thread ends it.
[[noreturn]] void followFirstFault()
{
    if (state.endingThread == GetCurrentThreadId())
        endProcess();
    for (DWORD waited = 0; waited < firstFaultGraceMs; waited += waitStepMs) {
        Sleep(waitStepMs);
        if (firstMessageShowing())
            waited = 0;
    }
    endProcess();
}

void WINAPI endRunOnFiber(void*)
{
    endClaimedRun();
}

// Keeps its stack for the fatal path: a thread whose stack has overflowed has no room for it.
void setAsideFatalFiber()
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto createFiber = reinterpret_cast<decltype(&CreateFiber)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "CreateFiber")));
    state.convertThreadToFiber = reinterpret_cast<decltype(&ConvertThreadToFiber)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "ConvertThreadToFiber")));
    state.switchToFiber = reinterpret_cast<decltype(&SwitchToFiber)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SwitchToFiber")));
    if (createFiber && state.convertThreadToFiber && state.switchToFiber)
        state.fatalFiber = createFiber(fatalFiberStack, endRunOnFiber, nullptr);
}

// On the thread that overflowed, so that its windows are still its own to destroy. The path is
// claimed first: there is one spare fiber, and only the thread that ends the run may take it.
[[noreturn]] void endRunOnFreshStack()
{
    if (!claimFatalPath())
        followFirstFault();
    if (state.fatalFiber && state.convertThreadToFiber(nullptr))
        state.switchToFiber(state.fatalFiber);
    endClaimedRun();
}

void endRunOnAbort(int)
{
    endRunFatally();
}
} // namespace

void installFatalFaultHandlers()
{
    SetUnhandledExceptionFilter(fatalFaultFilter);
    std::set_terminate(endRunFatally);
    std::signal(SIGABRT, endRunOnAbort);
    setAsideFatalFiber();
}

LONG WINAPI fatalFaultFilter(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (isNotice(record))
        return EXCEPTION_CONTINUE_EXECUTION;
    if (record.ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        endRunOnFreshStack();
    endRunFatally();
}

void endRunFatally()
{
    if (!claimFatalPath())
        followFirstFault();
    endClaimedRun();
}

namespace {
void endClaimedRun()
{
    giveBackRunChanges();
    giveBackMusic();
    giveBackGlideCard();
    giveBackScreen();
    showFatalMessage();
    // Ending at once: the plug-ins' and the system's own clean-up could meet the fault again.
    TerminateProcess(GetCurrentProcess(), exitAbnormally);
    ExitProcess(exitAbnormally);
}
} // namespace

bool endingFatally()
{
    return state.entries > 0;
}
