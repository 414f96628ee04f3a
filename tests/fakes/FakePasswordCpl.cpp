// The Windows 95/98 password control-panel module as the saver uses it: its verify routine
// answers as the environment variable MARVANE_FAKE_VERIFY says ("accept", anything else
// refuses) and records the call.
#include "FakeLog.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND window)
{
    char line[64];
    std::snprintf(line, sizeof line, "VerifyScreenSavePwd %s",
                  IsWindow(window) ? "window" : "no window");
    appendFakeLog(line);
    char answer[16] = {};
    GetEnvironmentVariableA("MARVANE_FAKE_VERIFY", answer, sizeof answer);
    return std::strcmp(answer, "accept") == 0;
}
