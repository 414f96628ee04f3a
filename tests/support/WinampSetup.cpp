#include "WinampSetup.h"

#include <shlwapi.h>

#include <vector>

namespace {
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
constexpr const char* uninstallValue = "UninstallString";
// A code of the player's window interface that the saver never sends.
constexpr LPARAM playsOnCode = 1000;
constexpr DWORD playerEndMs = 5000;

// Every player program that runs, shown or hidden, whoever started it.
std::vector<DWORD> runningPlayers()
{
    std::vector<DWORD> ids;
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, playerClass, nullptr))) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        ids.push_back(id);
    }
    return ids;
}
} // namespace

WinampSetup::WinampSetup()
{
    clear();
}

WinampSetup::~WinampSetup()
{
    clear();
}

void WinampSetup::clear()
{
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, uninstallKey);
    for (DWORD id : runningPlayers()) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        TerminateProcess(process, 255);
        WaitForSingleObject(process, playerEndMs);
        CloseHandle(process);
    }
}

std::string WinampSetup::fakeCommand(const std::string& arguments)
{
    return "\"" + builtProgram("fake_winamp.exe") + "\" " + arguments;
}

void WinampSetup::install(const std::string& uninstallCommand)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, uninstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, uninstallValue, 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(uninstallCommand.c_str()),
                   static_cast<DWORD>(uninstallCommand.size() + 1));
    RegCloseKey(key);
}

// A message posted now reaches the player after every message posted to it before; a sent one
// was handled before its sender went on.
bool WinampSetup::playsOn(RunningProgram& player, const ProgramLog& log)
{
    HWND window = player.waitForWindow(playerClass);
    return window && PostMessageA(window, WM_USER, 0, playsOnCode) &&
           log.waitForLine(player, playsOnLine);
}
