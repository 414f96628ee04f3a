// The saver program with the stand-in scene in place of the real ones, so whole-program tests
// can drive its windows. The scene behaves as the host does: a close request closes at once
// unless the desktop asks for a password, and the music and password prompt are the saver's.
// MARVANE_SCENE_FAILURE set to "exception", "out of memory", "access violation" or "terminate"
// makes its frames fail that way; MARVANE_SCENE_START_FAILURE its start. MARVANE_SCENE_START_BOX
// set makes its start show a box while a size change waits for the window; set to "close request"
// a close request from another instance waits as well. MARVANE_SCENE_START_HANG set makes its
// start block the window's thread for good, as a plug-in's open or a player that never returns.
// MARVANE_FAKE_DISC set puts a drive with a disc of three tracks in place of the system's MCI:
// every command goes to the fakes' log (FakeLog.h) with the screen size it was sent at, as
// "stop cdaudio at 1024x768". Set to "hanging stop", the drive's stop never returns, and its
// driver keeps the lock it works under, which its clean-up at the process's exit needs, as a
// system library's does.
#include "FakeLog.h"
#include "MusicState.h"
#include "SceneFactory.h"
#include "StandInScene.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* startBoxText = "The stand-in scene is starting.";
constexpr const char* startBoxCaption = "Stand-in scene";
constexpr const char* startBoxWithClose = "close request";
constexpr WPARAM closeRequest = 291;
constexpr int waitingWidth = 152;
constexpr int waitingHeight = 90;
constexpr const char* hangingStopValue = "hanging stop";
constexpr const char* hangingCommand = "stop cdaudio";

struct NamedFailure
{
    const char* name;
    StandInScene::Failure failure;
};

const NamedFailure namedFailures[] = {
    {"exception", StandInScene::Failure::exception},
    {"out of memory", StandInScene::Failure::outOfMemory},
    {"access violation", StandInScene::Failure::accessViolation},
    {"terminate", StandInScene::Failure::terminate},
};

struct DiscReply
{
    const char* command;
    const char* reply;
};

const DiscReply discReplies[] = {
    {"open cdaudio shareable", "1"},
    {"status cdaudio media present", "true"},
    {"status cdaudio number of tracks", "3"},
    {"status cdaudio position", "04:00:00:00"},
};

bool environmentSet(const char* variable)
{
    return GetEnvironmentVariableA(variable, nullptr, 0) > 0;
}

bool environmentIs(const char* variable, const char* value)
{
    char text[32] = {};
    GetEnvironmentVariableA(variable, text, sizeof text);
    return std::strcmp(text, value) == 0;
}

StandInScene::Failure failureAsked(const char* variable)
{
    for (const NamedFailure& named : namedFailures) {
        if (environmentIs(variable, named.name))
            return named.failure;
    }
    return StandInScene::Failure::none;
}

void showStartBox(HWND window)
{
    PostMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(waitingWidth, waitingHeight));
    MessageBoxA(nullptr, startBoxText, startBoxCaption, MB_OK);
}

void hang(HWND)
{
    Sleep(INFINITE);
}

void showStartBoxWithACloseRequest(HWND window)
{
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    showStartBox(window);
}

// The lock the drive's driver works under. Its clean-up when the process exits takes it too.
class DriverLock
{
  public:
    DriverLock() { InitializeCriticalSection(&section); }
    ~DriverLock()
    {
        enter();
        leave();
        DeleteCriticalSection(&section);
    }
    DriverLock(const DriverLock&) = delete;
    DriverLock& operator=(const DriverLock&) = delete;

    void enter() { EnterCriticalSection(&section); }
    void leave() { LeaveCriticalSection(&section); }

  private:
    CRITICAL_SECTION section;
};

DriverLock driverLock;

DWORD discDrive(const char* command, char* reply, unsigned replySize, HWND)
{
    driverLock.enter();
    char line[160];
    std::snprintf(line, sizeof line, "%s at %dx%d", command, GetSystemMetrics(SM_CXSCREEN),
                  GetSystemMetrics(SM_CYSCREEN));
    appendFakeLog(line);
    const char* answer = "";
    for (const DiscReply& known : discReplies) {
        if (std::strcmp(command, known.command) == 0)
            answer = known.reply;
    }
    std::snprintf(reply, replySize, "%s", answer);
    driverLock.leave();
    return 0;
}

// As a drive whose driver hangs: its stop is logged and never returns, its lock taken.
DWORD discDriveWithHangingStop(const char* command, char* reply, unsigned replySize, HWND callback)
{
    DWORD result = discDrive(command, reply, replySize, callback);
    if (std::strcmp(command, hangingCommand) == 0) {
        driverLock.enter();
        Sleep(INFINITE);
    }
    return result;
}

MciSendFunction discDriveAsked()
{
    char text[32] = {};
    if (!GetEnvironmentVariableA("MARVANE_FAKE_DISC", text, sizeof text))
        return nullptr;
    return std::strcmp(text, hangingStopValue) == 0 ? discDriveWithHangingStop : discDrive;
}

SceneHost* makeStandInScene(RasterizerBase* rasterizer, const char*)
{
    auto* scene = new StandInScene(rasterizer);
    scene->hostBehaviour = true;
    scene->failureInFrame = failureAsked("MARVANE_SCENE_FAILURE");
    scene->failureInStart = failureAsked("MARVANE_SCENE_START_FAILURE");
    if (environmentSet("MARVANE_SCENE_START_BOX"))
        scene->whileStarting = environmentIs("MARVANE_SCENE_START_BOX", startBoxWithClose)
                                   ? showStartBoxWithACloseRequest
                                   : showStartBox;
    if (environmentSet("MARVANE_SCENE_START_HANG"))
        scene->whileStarting = hang;
    if (MciSendFunction drive = discDriveAsked())
        musicState.send = drive;
    return scene;
}

const bool standInSceneInstalled = (setSceneFactory(makeStandInScene), true);
} // namespace
