#include "SettingsLauncher.h"

#include "ErrorBox.h"
#include "PathComponent.h"

#include <cstdio>

namespace {
constexpr const char* commandLineFormat = "MarvaneCP.exe %s";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* aboutPagePath = "\\TPageControl\\TTabSheet";
constexpr const char* aboutPageCaption = "About";
constexpr const char* panelClass = "TPanel";
constexpr const char* installationErrorText =
    "Installation error detected while trying to run the Marvane Control Panel external "
    "program (MarvaneCP.exe).\r\nPlease reinstall.";
constexpr const char* installationErrorCaption = "Fatal Error !!!!";
// Bounded, so a settings program that never becomes idle cannot hang the saver.
constexpr DWORD inputIdleTimeoutMs = 30000;
// A program counts as idle once any of its threads first waits for input, which can come before
// its form exists: the About page is looked for until it shows, for a bounded time.
constexpr DWORD aboutPageTimeoutMs = 15000;
constexpr DWORD aboutPageStepMs = 50;
constexpr int classNameSize = 256;

// The started program's process, once it takes input; null, after the installation error, when
// it cannot be started or never becomes idle.
HANDLE startIdleSettingsProgram(const char* switchText, DWORD& processId)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    char commandLine[MAX_PATH + 64];
    std::snprintf(commandLine, sizeof commandLine, commandLineFormat, switchText);
    PROCESS_INFORMATION process = {};
    bool idle = CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE,
                               CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr,
                               &startup, &process) &&
                WaitForInputIdle(process.hProcess, inputIdleTimeoutMs) == 0;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (!idle) {
        if (process.hProcess)
            CloseHandle(process.hProcess);
        showErrorBox(GetDesktopWindow(), installationErrorText, installationErrorCaption, MB_OK);
        return nullptr;
    }
    processId = process.dwProcessId;
    return process.hProcess;
}

// The panel of the About page of the settings form that the process shows, once it shows it:
// until then the form may still be laying out, and a preview made in a panel of no size would
// never be painted. Another settings program already open keeps its own page.
HWND aboutPanelOf(DWORD processId)
{
    HWND form = nullptr;
    while ((form = FindWindowExA(nullptr, form, settingsFormClass, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(form, &owner);
        if (owner != processId)
            continue;
        if (!IsWindowVisible(form))
            return nullptr;
        HWND page = findWindowByPath(aboutPagePath, aboutPageCaption, form);
        return page ? FindWindowExA(page, nullptr, panelClass, nullptr) : nullptr;
    }
    return nullptr;
}
} // namespace

HWND findWindowByPath(const char* path, const char* caption, HWND parent)
{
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

bool startSettingsProgram(const char* switchText)
{
    DWORD processId = 0;
    HANDLE process = startIdleSettingsProgram(switchText, processId);
    if (!process)
        return false;
    CloseHandle(process);
    return true;
}

HWND launchSettingsProgram(const char* switchText)
{
    DWORD processId = 0;
    HANDLE process = startIdleSettingsProgram(switchText, processId);
    if (!process)
        return nullptr;
    HWND panel = aboutPanelOf(processId);
    for (DWORD waited = 0; !panel && waited < aboutPageTimeoutMs; waited += aboutPageStepMs) {
        if (WaitForSingleObject(process, aboutPageStepMs) == WAIT_OBJECT_0)
            break;
        panel = aboutPanelOf(processId);
    }
    CloseHandle(process);
    return panel;
}
