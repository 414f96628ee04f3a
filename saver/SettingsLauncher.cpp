#include "SettingsLauncher.h"

#include "ErrorBox.h"
#include "PathComponent.h"

#include <cstdio>

namespace {
constexpr const char* commandLineFormat = "MarvaneCP.exe %s";
constexpr const char* aboutPagePath = "\\TSettingsForm\\TPageControl\\TTabSheet";
constexpr const char* aboutPageCaption = "About";
constexpr const char* panelClass = "TPanel";
constexpr const char* installationErrorText =
    "Installation error detected while trying to run the Marvane Control Panel external "
    "program (MarvaneCP.exe).\r\nPlease reinstall.";
constexpr const char* installationErrorCaption = "Fatal Error !!!!";
// Bounded, so a settings program that never becomes idle cannot hang the saver.
constexpr DWORD inputIdleTimeoutMs = 30000;
constexpr int classNameSize = 256;

bool startSettingsProgram(const char* switchText)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    char commandLine[MAX_PATH + 64];
    std::snprintf(commandLine, sizeof commandLine, commandLineFormat, switchText);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process))
        return false;
    bool idle = WaitForInputIdle(process.hProcess, inputIdleTimeoutMs) == 0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return idle;
}
} // namespace

HWND findWindowByPath(const char* path, const char* caption)
{
    HWND parent = nullptr;
    while (*path) {
        char className[classNameSize];
        const char* end = nextPathComponent(path, className, classNameSize);
        parent = FindWindowExA(parent, nullptr, className, *end ? nullptr : caption);
        if (!parent)
            return nullptr;
        path = end;
    }
    return parent;
}

HWND launchSettingsProgram(const char* switchText)
{
    if (!startSettingsProgram(switchText)) {
        showErrorBox(GetDesktopWindow(), installationErrorText, installationErrorCaption, MB_OK);
        return nullptr;
    }
    HWND page = findWindowByPath(aboutPagePath, aboutPageCaption);
    return page ? FindWindowExA(page, nullptr, panelClass, nullptr) : nullptr;
}
