#include "ApplicationObject.h"
#include "DeviceGiveBack.h"
#include "FatalFault.h"
#include "SaverApp.h"

#include <float.h>
#include <windows.h>

namespace {
// No floating-point operation may ever trap, whatever a scene computes.
void maskFloatingPointExceptions()
{
    unsigned int masks = _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW | _EM_INEXACT;
    _controlfp(_controlfp(0, 0) | masks, _MCW_EM);
}

// The run cleans up after itself whichever way it ends: an exception reaches the entry only
// after the window, the display mode, the screen-saver flag, the hook and the plug-in are
// given back. Faults that cannot unwind (in a plug-in, or from the machine) end the run where
// they happen.
int runProgram(HINSTANCE instance, char* commandLine)
{
    ApplicationObject app;
    ApplicationObject::current = &app;
    SaverApp saver(instance, commandLine);
    return saver.run();
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    maskFloatingPointExceptions();
    installFatalFaultHandlers();
    int exitCode = exitNormally;
    try {
        exitCode = runProgram(instance, commandLine);
    } catch (...) {
        endRunFatally();
    }
    ApplicationObject::current = nullptr;
    // A driver that never answered holds one of the process's threads: the libraries' detach of
    // a normal exit could wait on it for ever, and nothing is left for them to do.
    if (deviceGiveBackLeftRunning())
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    return exitCode;
}
