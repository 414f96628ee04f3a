// The password-change entry of the Windows 95/98 network router as the saver uses it: it
// records the provider, the parent window and the two trailing arguments.
#include "FakeLog.h"

#include <windows.h>

#include <cstdio>

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR provider, HWND window, DWORD flags, LPVOID reserved)
{
    char line[128];
    std::snprintf(line, sizeof line, "PwdChangePasswordA %s %d %lu %p", provider,
                  static_cast<int>(reinterpret_cast<INT_PTR>(window)),
                  static_cast<unsigned long>(flags), reserved);
    appendFakeLog(line);
    return 0;
}
