#include "WinampPlayer.h"

#include "ErrorBox.h"
#include "FatalFault.h"
#include "MusicState.h"
#include "RegistryKey.h"

#include <cstring>

namespace {
constexpr const char* uninstallKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
constexpr const char* uninstallValue = "UninstallString";
constexpr int commandLineSize = 1024;
constexpr const char* playerWindowClass = "Winamp v1.x";
// Limits of the two waits, in tenths of seconds from the first look for the player.
constexpr long runningPlayerWait = 5;
constexpr long startedPlayerWait = 90;
constexpr DWORD pollPauseMs = 10;
constexpr LRESULT oldestVersion = 0x2000;
constexpr const char* tooOldText = "Winamp version too old. Please, install a newer one.";
constexpr const char* errorCaption = "Error";

// The player's window interface: WM_USER with these codes in lParam.
constexpr LPARAM versionQuery = 0;
constexpr LPARAM clearPlaylist = 101;
constexpr LPARAM startPlaying = 102;
constexpr LPARAM setVolumeCode = 122;
// The player's close request carries 1 in both parameters.
constexpr WPARAM closeWParam = 1;
constexpr LPARAM closeLParam = 1;
constexpr ULONG_PTR addFileKind = 100;
constexpr int fadeSteps = 10;
constexpr DWORD fadeStepMs = 100;
// A hung player must not hang the saver with it.
constexpr UINT answerTimeoutMs = 2000;

// What starts the player: its uninstall command up to the first '/' (the uninstall switch).
void readPlayerCommand(char (&command)[commandLineSize])
{
    RegistryKey key(HKEY_LOCAL_MACHINE, false);
    key.openPath(uninstallKey);
    key.readString(uninstallValue, command, commandLineSize);
    key.close();
    if (char* slash = std::strchr(command, '/'))
        *slash = '\0';
}

long tenthsNow()
{
    return static_cast<long>(GetTickCount() / 100);
}

// Every wait in the process counts from the first one.
HWND waitForPlayer(long limit)
{
    if (musicState.winampWaitStart < 0)
        musicState.winampWaitStart = tenthsNow();
    for (;;) {
        if (HWND window = FindWindowA(playerWindowClass, nullptr))
            return window;
        if (tenthsNow() - musicState.winampWaitStart >= limit)
            return nullptr;
        Sleep(pollPauseMs);
    }
}

// The program the saver started, or none: its handle stays open while the saver looks for its
// window, so that its process id cannot pass to another program meanwhile.
struct StartedProgram
{
    HANDLE process;
    DWORD id;
};

StartedProgram startHidden(char* command)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process))
        return {nullptr, 0};
    CloseHandle(process.hThread);
    return {process.hProcess, process.dwProcessId};
}

bool ownsWindow(const StartedProgram& program, HWND window)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return program.process && owner == program.id;
}
} // namespace

WinampPlayer::WinampPlayer(const char* playlist, float volume) : playlist(playlist), volume(volume)
{
    char command[commandLineSize] = {};
    readPlayerCommand(command);
    player = waitForPlayer(runningPlayerWait);
    // Even when the installed player cannot be started, one started by hand meanwhile counts:
    // only a window of the program started here is the saver's own.
    bool startedHere = false;
    if (!player) {
        StartedProgram started = startHidden(command);
        player = waitForPlayer(startedPlayerWait);
        startedHere = player && ownsWindow(started, player);
        if (started.process)
            CloseHandle(started.process);
    }
    if (player)
        checkVersion(startedHere);
    runChanges.musicPlayerWindow = player;
}

// A player that does not answer the version query is no player; an old one is reported. An old
// player the saver started itself would stay behind hidden: it is closed before the message.
void WinampPlayer::checkVersion(bool startedHere)
{
    LRESULT version = 0;
    if (!send(WM_USER, 0, versionQuery, &version)) {
        player = nullptr;
    } else if (version < oldestVersion) {
        if (startedHere)
            send(WM_CLOSE, closeWParam, closeLParam);
        player = nullptr;
        showErrorBox(nullptr, tooOldText, errorCaption, MB_OK);
    }
}

WinampPlayer::~WinampPlayer()
{
    stop();
}

void WinampPlayer::play()
{
    send(WM_USER, 0, clearPlaylist);
    COPYDATASTRUCT file = {addFileKind, static_cast<DWORD>(std::strlen(playlist) + 1),
                           const_cast<char*>(playlist)};
    send(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&file));
    send(WM_USER, 0, startPlaying);
    for (int i = 0; i <= fadeSteps; ++i) {
        setVolume(static_cast<float>(i) * volume * 0.1f);
        Sleep(fadeStepMs);
    }
}

// The player program ends with the scene.
void WinampPlayer::stop()
{
    send(WM_CLOSE, closeWParam, closeLParam);
    if (runChanges.musicPlayerWindow == player)
        runChanges.musicPlayerWindow = nullptr;
}

void WinampPlayer::postClose(HWND window)
{
    PostMessageA(window, WM_CLOSE, closeWParam, closeLParam);
}

void WinampPlayer::setVolume(float level)
{
    send(WM_USER, static_cast<WPARAM>(static_cast<int>(level)), setVolumeCode);
}

// Sent to no window, or to a player that does not answer in time, a message fails.
bool WinampPlayer::send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(player, message, wParam, lParam, SMTO_ABORTIFHUNG, answerTimeoutMs,
                             &result))
        return false;
    if (answer)
        *answer = static_cast<LRESULT>(result);
    return true;
}
