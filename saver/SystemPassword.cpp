/*
 * Reads the desktop's screen-saver password switch and, outside Windows NT, loads the
 * control-panel module to verify the password or the router module to change it. A missing module
 * or export is shown in an error box; verification then lets the saver close, while the change
 * reports 0.
 */
#include "SystemPassword.h"

#include "ErrorBox.h"
#include "WindowsVersion.h"

namespace {
constexpr const char* desktopKey = "Control Panel\\Desktop";
constexpr const char* usePasswordValue = "ScreenSaveUsePassword";
constexpr int usePasswordSize = 8;
constexpr const char* errorCaption = "Error";
constexpr const char* passwordModule = "PASSWORD.CPL";
constexpr const char* verifyExport = "VerifyScreenSavePwd";
constexpr const char* noModuleText = "Password CPL couldn't be found";
constexpr const char* noVerifyText = "Couldn't get system password verify routine";
constexpr const char* routerModule = "MPR.DLL";
constexpr const char* changeExport = "PwdChangePasswordA";
constexpr const char* noRouterText = "Couldn't load MRP.DLL";
constexpr const char* noChangeText = "Couldn't get PwdChangePassword";
constexpr const char* screenSaverProvider = "SCRSAVE";

using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);
using PwdChangePasswordProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID);

void showCursor()
{
    // ShowCursor keeps a display count; raising it until it is no longer negative shows the cursor
    // however many times it was hidden.
    while (ShowCursor(TRUE) < 0) {
    }
}
} // namespace

// Whatever the value's type: a DWORD 1 is on, a DWORD 0 off, and any text (even "0") on.
bool desktopPasswordOn()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, desktopKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The buffer starts zeroed, so a missing value or a failed query reads as off.
    BYTE value[usePasswordSize] = {};
    DWORD size = sizeof value;
    RegQueryValueExA(key, usePasswordValue, nullptr, nullptr, value, &size);
    RegCloseKey(key);
    return value[0] != 0;
}

bool verifySystemPassword(HWND window)
{
    if (isWindowsNT() || !desktopPasswordOn())
        return true;
    // The system's dialog needs the cursor the saver hid.
    showCursor();
    HMODULE module = LoadLibraryA(passwordModule);
    if (!module) {
        showErrorBox(nullptr, noModuleText, errorCaption, MB_OK);
        return true;
    }
    auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
        reinterpret_cast<void*>(GetProcAddress(module, verifyExport)));
    if (!verify) {
        showErrorBox(nullptr, noVerifyText, errorCaption, MB_OK);
        return true;
    }
    // A nonzero answer from the dialog means the password was accepted.
    return verify(window) != 0;
}

int changeSystemPassword(HWND window)
{
    if (isWindowsNT())
        return 1;
    // A window that has gone is replaced by the foreground window as the dialog's owner.
    if (!IsWindow(window))
        window = GetForegroundWindow();
    HMODULE module = LoadLibraryA(routerModule);
    if (!module) {
        showErrorBox(window, noRouterText, errorCaption, MB_OK);
        return 0;
    }
    auto change = reinterpret_cast<PwdChangePasswordProc>(
        reinterpret_cast<void*>(GetProcAddress(module, changeExport)));
    if (!change) {
        showErrorBox(window, noChangeText, errorCaption, MB_OK);
        return 0;
    }
    // The provider name selects the screen-saver password among those the router manages.
    change(screenSaverProvider, window, 0, nullptr);
    return 0;
}
