/*
 * Both functions query the system version afresh on every call; if GetVersionExA fails,
 * isWindowsNT gives false and ntMajorVersion gives 0, as off the NT line.
 */
#include "WindowsVersion.h"

#include <windows.h>

bool isWindowsNT()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

int ntMajorVersion()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return 0;
    return static_cast<int>(info.dwMajorVersion);
}
