// The Windows 95/98 password control-panel module as the saver uses it: its verify routine
// records the call and accepts when the file that the environment variable MARVANE_FAKE_VERIFY
// names begins with "accept" (read at each call, so a test can change its answer).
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
    char path[MAX_PATH] = {};
    GetEnvironmentVariableA("MARVANE_FAKE_VERIFY", path, sizeof path);
    char answer[8] = {};
    if (FILE* file = std::fopen(path, "r")) {
        std::fgets(answer, sizeof answer, file);
        std::fclose(file);
    }
    return std::strncmp(answer, "accept", 6) == 0;
}
