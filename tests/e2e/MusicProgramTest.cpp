#include "ApplicationObject.h"
#include "PersonInput.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "SceneStart.h"
#include "SettingsRegistry.h"
#include "WinampSetup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* boxClass = "#32770";
constexpr WPARAM closeRequest = 291;
constexpr int winampOption = 2;
// Tells when the run draws its frames, so its start is over.
constexpr const char* framesPlugin = "fault_plugin.dll";
constexpr const char* framesDrawn = "drew 10 frames";
// The version the fake player reports, which the saver rejects with its too-old message.
constexpr const char* oldVersion = "1fff";
// The saver gives up on a player after nine seconds at the most.
constexpr DWORD boxShowsMs = 20000;
constexpr DWORD runEndMs = 10000;

// The quotes keep the built path one argument even when it holds spaces.
std::string standInSaver(const std::string& switches)
{
    return "\"" + builtProgram("standin_saver.scr") + "\" " + switches;
}

class MusicProgram : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value :
             {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL"})
            storeString("Rasterizer", value, "recording_plugin.dll");
        AudioSettings audio(settingsBasePath);
        audio.resetDefaults();
        audio.option = winampOption;
        audio.winampVolume = 128;
        std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "C:\\music\\song.mp3");
        audio.save();
    }
    void TearDown() override
    {
        // Only the preview test sets this; it is destroyed here when a failed assertion ended that
        // test early.
        if (parent)
            DestroyWindow(parent);
        deleteSettingsTree();
    }

    // Runs the full-screen saver through a too-old player until its start is over, then ends it
    // with a key: it draws its frames and ends normally, with the one message.
    void runPastTheOldPlayersMessage(RunningProgram& saver)
    {
        // Waiting for the frames line makes the key below land after the start, message included,
        // is over.
        ASSERT_TRUE(framesLog.waitForLine(saver, framesDrawn)) << framesLog.joined();
        pressKey('X');
        ProgramResult result = saver.finish(runEndMs);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0u);
        // Asserted, not expected, so that messages[0] below is never read from an empty list.
        ASSERT_EQ(result.messages.size(), 1u) << textsOf(result.messages);
        EXPECT_EQ(result.messages[0].caption, "Error");
        EXPECT_EQ(result.messages[0].text, "Winamp version too old. Please, install a newer one.");
    }

    WinampSetup players;
    // Lines the fake player writes for each message it gets; framesLog holds the frames plug-in's
    // lines.
    ProgramLog playerLog{"MARVANE_FAKE_LOG", "marvane-music.log"};
    ProgramLog framesLog{"MARVANE_FAULT_LOG", "marvane-music-frames.log"};
    HWND parent = nullptr;
};
} // namespace

TEST_F(MusicProgram, TheFullScreenSaverPlaysThroughWinampAndClosesItAtTheEnd)
{
    RunningProgram winamp(WinampSetup::fakeCommand());
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    RunningProgram saver(standInSaver("/s"));
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    // The stored volume 128 in this line shows the saver has reached the player.
    ASSERT_TRUE(playerLog.waitForLine(saver, "user 128 122")) << playerLog.joined();
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    // The player must end by itself once the saver has closed it.
    EXPECT_TRUE(winamp.waitForEnd(5000)) << "the player was not closed";
    std::vector<std::string> lines = playerLog.lines();
    // At least four lines, so that lines[2] and back() below exist.
    ASSERT_GE(lines.size(), 4u);
    // The playlist path stored in SetUp, handed over by WM_COPYDATA.
    EXPECT_EQ(lines[2], "copydata 100 18 C:\\music\\song.mp3");
    EXPECT_EQ(lines.back(), "close 1 1");
}

TEST_F(MusicProgram, ThePreviewPlaysNoMusic)
{
    RunningProgram winamp(WinampSetup::fakeCommand());
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    parent = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100,
                             200, 150, nullptr, nullptr, nullptr, nullptr);
    char previewSwitch[32];
    // The preview switch carries the parent window's handle as a decimal number.
    std::snprintf(previewSwitch, sizeof previewSwitch, "/p %d",
                  static_cast<int>(reinterpret_cast<INT_PTR>(parent)));
    RunningProgram saver(standInSaver(previewSwitch));
    HWND preview = saver.waitForWindow(previewWindowClass, parent);
    ASSERT_NE(preview, nullptr);
    // The music would have come with the scene's start.
    EXPECT_TRUE(waitForSceneStart(saver, preview));
    // Destroying the parent ends the preview; clearing the handle keeps TearDown from destroying
    // it again.
    DestroyWindow(parent);
    parent = nullptr;
    EXPECT_TRUE(saver.finish(10000).finished);
    // No line at all means the preview sent the player nothing.
    EXPECT_TRUE(playerLog.lines().empty());
}

// The player the saver started itself is of no use when too old: it does not stay behind, hidden,
// whatever becomes of the message.
TEST_F(MusicProgram, AnOldPlayerTheSaverStartedIsClosedBeforeItsMessageShows)
{
    storeString("Rasterizer", "Full Screen Rasterizer DLL", framesPlugin);
    // Only the stored command starts the old player here, so the saver is the one that started it.
    WinampSetup::install(WinampSetup::fakeCommand(std::string(oldVersion) + " /UNINSTALL"));
    RunningProgram saver(standInSaver("/s"));
    // The box is left unanswered so its window can be found while it shows.
    saver.answerBoxesAfter(INFINITE);
    ASSERT_NE(saver.waitForWindow(boxClass, nullptr, boxShowsMs), nullptr);
    EXPECT_EQ(FindWindowA(playerClass, nullptr), nullptr) << "the player plays on";
    // The player is closed before the box shows.
    EXPECT_EQ(playerLog.lines(), (std::vector<std::string>{"user 0 0", "close 1 1"}));
    saver.answerBoxesAfter(0);
    runPastTheOldPlayersMessage(saver);
}

TEST_F(MusicProgram, AnOldPlayerThePersonStartedPlaysOnAfterTheRun)
{
    storeString("Rasterizer", "Full Screen Rasterizer DLL", framesPlugin);
    // The test starts this player, standing in for the person.
    RunningProgram winamp(WinampSetup::fakeCommand(oldVersion));
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    RunningProgram saver(standInSaver("/s"));
    runPastTheOldPlayersMessage(saver);
    EXPECT_TRUE(WinampSetup::playsOn(winamp, playerLog)) << playerLog.joined();
    EXPECT_EQ(playerLog.lines(), (std::vector<std::string>{"user 0 0", WinampSetup::playsOnLine}));
}
