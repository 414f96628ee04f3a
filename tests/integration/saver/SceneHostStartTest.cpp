/*
 * Tests how SceneHost starts, stops, suspends and closes a scene, with RecordingRasterizer keeping
 * each call it receives as text for comparison. Music runs through musicState.send, which the
 * tests replace with plain functions that answer MCI command strings and record every command
 * sent. Several tests loop over a case table and call startScene repeatedly on one host and
 * window, so each case must leave the host ready for the next. The fixture destructor restores the
 * process priority and resets the overlay list, music state, frame timer, rastbase state and
 * settings tree, all of which outlive a single test.
 */
#include "ApplicationObject.h"
#include "CdAudioPlayer.h"
#include "FrameTimer.h"
#include "MusicState.h"
#include "OverlayList.h"
#include "PasswordPrompt.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "SceneHost.h"
#include "SettingsRegistry.h"
#include "SinCosTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
class SceneHostStartTest : public testing::Test
{
  protected:
    SceneHostStartTest()
    {
        // Runs after the members are built, so app was constructed before the tree was deleted.
        deleteSettingsTree();
        ApplicationObject::current = &app;
        window = CreateWindowExA(0, "STATIC", "scene", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~SceneHostStartTest() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
        // The priority tests change the class of the whole test process, so it is set back to
        // normal for the tests that follow.
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        resetOverlayList();
        resetMusicState();
        ApplicationObject::current = nullptr;
        resetFrameTimer();
        resetRastbaseState();
        deleteSettingsTree();
    }

    ApplicationObject app;
    RecordingRasterizer rasterizer;
    SceneHost host{&rasterizer};
    HWND window = nullptr;
};

struct GainCase
{
    int motionBlur;
    float gamma;
    // Expected colourGain: gamma unchanged with no blur and halved with any blur, e.g. blur 1 and
    // gamma 0.8 give 0.4, and blur 10 and gamma 1.0 give 0.5.
    float gain;
};

const GainCase gainCases[] = {
    {0, 1.0f, 1.0f},
    {10, 1.0f, 0.5f},
    {1, 0.8f, 0.4f},
    {0, 0.8f, 0.8f},
};

// Namespace-wide because the drive functions are plain function pointers and cannot capture state.
std::vector<std::string> mciCommands;
HWND windowToDestroy = nullptr;

// A drive with a three-track disc; the commands are kept.
DWORD discDrive(const char* command, char* reply, unsigned replySize, HWND)
{
    // Every command is kept, even ones the drive does not recognise.
    mciCommands.push_back(command);
    std::string text = command;
    const char* answer = text == "open cdaudio shareable"            ? "1"
                         : text == "status cdaudio media present"    ? "true"
                         : text == "status cdaudio number of tracks" ? "3"
                                                                     : "";
    // Unrecognised commands get an empty reply; snprintf truncates any reply to replySize, and
    // returning 0 reports success as mciSendString does.
    std::snprintf(reply, replySize, "%s", answer);
    return 0;
}

// A drive whose opening serves a destroy of the scene's window, as a box or a wait would.
DWORD destroyingDrive(const char* command, char* reply, unsigned replySize, HWND)
{
    // Destroys the window on every command, so the destroy lands during the first command of the
    // music start; later calls on the dead handle simply fail.
    DestroyWindow(windowToDestroy);
    return discDrive(command, reply, replySize, nullptr);
}

struct MusicCase
{
    const char* what;
    // Pointer to the mode flag a case sets on app, so one table covers saver, settings, preview
    // and password-change modes.
    bool ApplicationObject::*mode;
    int settingsMusicPlayback;
    int option;
    bool plays;
};

const MusicCase musicCases[] = {
    {"saver with the CD", &ApplicationObject::saverMode, 0, 1, true},
    {"saver with no player", &ApplicationObject::saverMode, 0, 0, false},
    {"saver with an unknown player", &ApplicationObject::saverMode, 0, 3, false},
    {"settings preview with playback on", &ApplicationObject::configureMode, 1, 1, true},
    {"settings preview with playback off", &ApplicationObject::configureMode, 0, 1, false},
    {"Display Properties preview", &ApplicationObject::previewMode, 1, 1, false},
    {"password change", &ApplicationObject::passwordChangeMode, 1, 1, false},
};

struct PriorityCase
{
    const char* what;
    bool saverMode;
    int priority;
    // Levels 1, 2 and 3 map to idle, normal and high; an unknown level like 9 falls back to idle,
    // and outside saver mode the class is idle at any level.
    DWORD priorityClass;
};

const PriorityCase priorityCases[] = {
    {"saver at the default level 1", true, 1, IDLE_PRIORITY_CLASS},
    {"saver at level 2", true, 2, NORMAL_PRIORITY_CLASS},
    {"saver at level 3", true, 3, HIGH_PRIORITY_CLASS},
    {"saver at an unknown level", true, 9, IDLE_PRIORITY_CLASS},
    {"preview whatever the level", false, 2, IDLE_PRIORITY_CLASS},
};
} // namespace

TEST_F(SceneHostStartTest, ColourGainIsTheGammaHalvedWithMotionBlur)
{
    for (const GainCase& c : gainCases) {
        app.display->motionBlurValue = c.motionBlur;
        app.display->gammaCorrectionValue = c.gamma;
        host.startScene(window);
        // The same host runs every case, so each startScene must recompute colourGain from the
        // current display settings.
        EXPECT_FLOAT_EQ(colourGain, c.gain) << "blur " << c.motionBlur << ", gamma " << c.gamma;
    }
}

TEST_F(SceneHostStartTest, PriorityFollowsTheSettingOnlyInSaverMode)
{
    for (const PriorityCase& c : priorityCases) {
        app.saverMode = c.saverMode;
        // Exactly one of the two flags is set, so a case never runs in saver and preview mode at
        // once.
        app.previewMode = !c.saverMode;
        app.global->priority = c.priority;
        host.startScene(window);
        EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), c.priorityClass) << c.what;
    }
}

TEST_F(SceneHostStartTest, WindowHandleIsStoredOutsideTheChecksum)
{
    app.global->save();
    DWORD checksumBefore = 0;
    ASSERT_TRUE(readStoredDword("Global", "CRC", checksumBefore));
    host.startScene(window);
    DWORD stored = 0;
    ASSERT_TRUE(readStoredDword("Global", "HWND", stored));
    // The handle is compared as a DWORD, the width of the registry value it is stored in.
    EXPECT_EQ(stored, static_cast<DWORD>(reinterpret_cast<INT_PTR>(window)));
    DWORD checksumAfter = 0;
    ASSERT_TRUE(readStoredDword("Global", "CRC", checksumAfter));
    // The HWND value is written into the same Global key as the checksum, yet the stored CRC does
    // not change, so the handle is kept out of the sum.
    EXPECT_EQ(checksumAfter, checksumBefore);
}

TEST_F(SceneHostStartTest, StartBuildsTheTablesClearsTheRingAndOpensTheRasterizer)
{
    frameTimer.ring[5] = {12, 3.0};
    frameTimer.frameCounter = 70;
    host.start(window);
    // cos(0) is 1, so this entry shows the tables were built.
    EXPECT_EQ(cosTable[0], 1.0f);
    EXPECT_EQ(frameTimer.ring[5].frameCount, 0);
    EXPECT_EQ(frameTimer.ring[5].realTime, 0.0);
    // The ring entries are cleared but the frame counter keeps its value.
    EXPECT_EQ(frameTimer.frameCounter, 70);
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"open()"});
    EXPECT_EQ(rasterizer.window, window);
}

TEST_F(SceneHostStartTest, MusicPlaysInTheSaverAndInTheSettingsPreviewWhenAskedOnly)
{
    musicState.send = discDrive;
    for (const MusicCase& c : musicCases) {
        app.*c.mode = true;
        app.audio->settingsMusicPlayback = c.settingsMusicPlayback;
        app.audio->option = c.option;
        mciCommands.clear();
        host.startScene(window);
        EXPECT_EQ(host.musicPlayer != nullptr, c.plays) << c.what;
        bool played = !mciCommands.empty() &&
                      mciCommands.back() == "play cdaudio from 1:00:00:00 to 2:00:00:00 notify";
        EXPECT_EQ(played, c.plays) << c.what;
        // Stopping after every case and clearing the mode flag keeps one case's player and mode
        // from leaking into the next.
        host.stopScene();
        app.*c.mode = false;
    }
}

TEST_F(SceneHostStartTest, TheCdPlayerFollowsTheAudioSettingsAndStopsWithTheScene)
{
    musicState.send = discDrive;
    app.saverMode = true;
    app.audio->option = 1;
    app.audio->cdRepeat = 1;
    host.startScene(window);
    auto* player = dynamic_cast<CdAudioPlayer*>(host.musicPlayer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->trackCount(), 3);
    for (int i = 0; i < 3; ++i)
        player->onNotify();
    EXPECT_EQ(mciCommands.back(), "play cdaudio from 1:00:00:00 to 2:00:00:00 notify");
    mciCommands.clear();
    host.stopScene();
    EXPECT_EQ(host.musicPlayer, nullptr);
    // Stopping sends stop and then close, and releases the player.
    EXPECT_EQ(mciCommands, (std::vector<std::string>{"stop cdaudio", "close cdaudio"}));
}

TEST_F(SceneHostStartTest, APasswordChangeOpensTheNewPasswordPromptAfterTheRasterizer)
{
    app.passwordChangeMode = true;
    host.startScene(window);
    auto* prompt = dynamic_cast<PasswordPrompt*>(overlayList.head);
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->promptText(), "Please enter new Marvane password:");
    // The prompt opens only after the rasterizer is opened, and the prompt itself adds no
    // rasterizer call.
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"open()"});
}

TEST_F(SceneHostStartTest, OnWindowsNTACloseRequestClosesAtOnceWhatTheSettingsSay)
{
    HKEY desktop = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_WRITE, nullptr,
                    &desktop, nullptr);
    RegSetValueExA(desktop, "ScreenSaveUsePassword", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"),
                   2);
    app.saverMode = true;
    app.global->passwordProtectionScheme = 0;
    host.requestClose(window);
    // Removed right after the request so later tests find the desktop password off.
    RegDeleteValueA(desktop, "ScreenSaveUsePassword");
    RegCloseKey(desktop);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(overlayList.head, nullptr);
}

TEST_F(SceneHostStartTest, StopClosesTheRasterizerTheStartOpened)
{
    host.start(window);
    host.stop();
    EXPECT_EQ(rasterizer.describeCalls(), (std::vector<std::string>{"open()", "close()"}));
}

// What a box or a wait of the music let through: the window is gone, and nothing is opened on
// it, even for a password change.
TEST_F(SceneHostStartTest, AWindowDestroyedWhileTheMusicStartedIsNotOpened)
{
    musicState.send = destroyingDrive;
    windowToDestroy = window;
    app.passwordChangeMode = true;
    app.saverMode = true;
    app.audio->option = 1;
    // startScene reports failure; the player is still created, since the destroy happened while it
    // was starting, yet no prompt is opened and the rasterizer gets no call at all. stopScene
    // still releases the player.
    EXPECT_FALSE(host.startScene(window));
    EXPECT_NE(host.musicPlayer, nullptr);
    EXPECT_EQ(overlayList.head, nullptr);
    host.stopScene();
    EXPECT_EQ(host.musicPlayer, nullptr);
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(SceneHostStartTest, SuspendingOnceOpenHandsTheScreenBackAndResumingOnlyClearsTheFlag)
{
    ASSERT_TRUE(host.startScene(window));
    rasterizer.forgetCalls();
    host.setSuspended(true);
    EXPECT_TRUE(host.isSuspended());
    // Only the suspend hands the screen back; resuming makes no rasterizer call.
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"setPassThrough(1)"});
    rasterizer.forgetCalls();
    host.setSuspended(false);
    EXPECT_FALSE(host.isSuspended());
    EXPECT_TRUE(rasterizer.calls.empty());
}

// A monitor powered down before the scene started: the screen is handed back as it opens.
TEST_F(SceneHostStartTest, SuspendedBeforeTheStartHandsTheScreenBackRightAfterTheOpen)
{
    host.setSuspended(true);
    ASSERT_TRUE(host.startScene(window));
    // The pass-through follows immediately after the open, before any other rasterizer call.
    EXPECT_EQ(rasterizer.describeCalls(),
              (std::vector<std::string>{"open()", "setPassThrough(1)"}));
}
