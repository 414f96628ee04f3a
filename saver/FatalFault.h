#pragma once
#include <windows.h>

// What a run changes that outlives the process or holds the screen. Each change is noted here
// before it is made and forgotten once it is undone, so that a fatal fault can give it back
// without the run's objects, which the fault may have damaged.
struct RunChanges
{
    volatile LONG displayModeChanged;
    volatile LONG screenSaverRunning;
    HHOOK volatile keyboardHook;
    // The run's window: a fault on its own thread destroys it, one elsewhere asks it to close.
    HWND volatile window;
    // The Winamp player that plays the run's music, and the audio CD device the run opened.
    HWND volatile musicPlayerWindow;
    volatile LONG cdAudioOpen;
};

extern RunChanges runChanges;

// Sends every fault of the process to endRunFatally: structured exceptions that no code handles
// on any thread, terminate and abort. Called once, before the run changes anything.
void installFatalFaultHandlers();

// The verdict on a structured exception that no code inside handled: a continuable exception of
// informational severity (a notice, such as a thread's name for a debugger) goes on; anything
// else ends the run.
LONG WINAPI fatalFaultFilter(EXCEPTION_POINTERS* exception);

// Gives back what the run changed, from the record above alone, shows "Abnormal program
// termination." and ends the process with a failure exit code. The first fault of the process
// does so; a later one never shows a message of its own.
[[noreturn]] void endRunFatally();

// True once the process is ending fatally: its windows take no more messages of their own.
bool endingFatally();
