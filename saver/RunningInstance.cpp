#include "RunningInstance.h"

#include "ApplicationObject.h"
#include "RegistryKey.h"
#include "SaverMessages.h"

#include <cstdio>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* sceneWindowValueName = "HWND";
constexpr UINT queryTimeoutMs = 5000;
constexpr UINT closeTimeoutMs = 2500;
constexpr DWORD closeGraceMs = 1500;
constexpr DWORD startWatchMs = 100;

HWND storedSceneWindow()
{
    char path[SettingsGroup::pathSize];
    std::snprintf(path, sizeof path, "%s\\Global", settingsBasePath);
    RegistryKey key;
    int handle = 0;
    key.openPath(path);
    key.readDword(sceneWindowValueName, handle);
    key.close();
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
}

bool answers(HWND window)
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, closeTimeoutMs, &ignored) !=
           0;
}

// A saver's window leaves the top of the screen while its scene starts (a preview's never takes
// it), so that a box of the start can be answered. Such a window may still have a box up that
// the person must answer before it can close: this run waits for it rather than cover the box.
void waitWhileStarting(HWND other)
{
    while (IsWindow(other) && !(GetWindowLongA(other, GWL_EXSTYLE) & WS_EX_TOPMOST) &&
           answers(other))
        Sleep(startWatchMs);
}
} // namespace

int findRunningInstance(HWND& other)
{
    other = FindWindowA(saverWindowClass, nullptr);
    if (other)
        return replyScreenSaverWindow;
    other = storedSceneWindow();
    if (!IsWindow(other))
        return 0;
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutA(other, WM_USER, queryRunMode, 0, SMTO_ABORTIFHUNG, queryTimeoutMs,
                             &reply))
        return 0;
    return static_cast<int>(reply);
}

InstanceReaction reactionTo(int reply, bool previewOrConfigure)
{
    switch (reply) {
    case replyFullScreenOrPreview:
    case replyScreenSaverWindow:
        return previewOrConfigure ? InstanceReaction::bringOtherToFront
                                  : InstanceReaction::closeOtherThenGoOn;
    case replyPasswordChange:
        return InstanceReaction::end;
    default:
        return InstanceReaction::goOn;
    }
}

bool actOnRunningInstance(InstanceReaction reaction, HWND other)
{
    switch (reaction) {
    case InstanceReaction::closeOtherThenGoOn: {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(other, WM_CLOSE, closeRequestParameter, closeRequestParameter,
                            SMTO_ABORTIFHUNG, closeTimeoutMs, &ignored);
        Sleep(closeGraceMs);
        waitWhileStarting(other);
        return true;
    }
    case InstanceReaction::bringOtherToFront:
        ShowWindow(other, SW_SHOWDEFAULT);
        SetForegroundWindow(other);
        BringWindowToTop(other);
        return false;
    case InstanceReaction::end:
        return false;
    case InstanceReaction::goOn:
        break;
    }
    return true;
}
