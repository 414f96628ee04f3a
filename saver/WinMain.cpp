#include "ApplicationObject.h"
#include "ErrorBox.h"
#include "SaverApp.h"

#include <float.h>
#include <windows.h>

namespace {
constexpr const char* abnormalTerminationText = "Abnormal program termination.";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr int abnormalTerminationExitCode = 3;

// No floating-point operation may ever trap, whatever a scene computes.
void maskFloatingPointExceptions()
{
    unsigned int masks = _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW | _EM_INEXACT;
    _controlfp(_controlfp(0, 0) | masks, _MCW_EM);
}

int runProgram(HINSTANCE instance, char* commandLine)
{
    ApplicationObject::current = new ApplicationObject;
    SaverApp* saver = new SaverApp(instance, commandLine);
    int exitCode = saver->run();
    delete saver;
    delete ApplicationObject::current;
    ApplicationObject::current = nullptr;
    return exitCode;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    maskFloatingPointExceptions();
    try {
        return runProgram(instance, commandLine);
    } catch (...) {
        showErrorBox(GetDesktopWindow(), abnormalTerminationText, fatalErrorCaption, MB_OK);
        return abnormalTerminationExitCode;
    }
}
