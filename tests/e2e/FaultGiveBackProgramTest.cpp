// What a fault must not leave behind besides the screen: the music the run started, and a Glide
// card holding the monitor. The stand-in saver's scene fails in its first frame while music
// plays through the fake player or a fake CD drive; the real saver fails inside a Glide
// plug-in's frame on the stand-in card, which records whether it holds the monitor.
#include "ApplicationObject.h"
#include "CaseName.h"
#include "ExitCodes.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WinampSetup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* messageClass = "#32770";
constexpr const char* runDisplayMode = "640 x 480 x 16";
constexpr const char* faultPlugin = "fault_plugin.dll";
constexpr const char* faultReached = "fault";
constexpr int cdOption = 1;
constexpr int winampOption = 2;
constexpr WPARAM closeRequest = 291;
constexpr DWORD runEndMs = 20000;
constexpr DWORD playerEndMs = 5000;
// How long the stand-in card takes to shut down: a while, or longer than any run.
constexpr const char* slowShutdownMs = "500";
constexpr const char* endlessShutdownMs = "600000";
const char* const runVariables[] = {"MARVANE_SCENE_FAILURE",   "MARVANE_FAKE_DISC",
                                    "MARVANE_FAULT_OPERATION", "MARVANE_FAULT_AFTER",
                                    "MARVANE_FAULT_KIND",      "MARVANE_GLIDE_SHUTDOWN_MS"};

std::string saverWith(const char* program, const char* switches)
{
    return "\"" + builtProgram(program) + "\" " + switches;
}

class GivenBackAfterAFault : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, faultPlugin);
        DisplaySettings display(settingsBasePath);
        std::snprintf(display.mode, sizeof display.mode, "%s", runDisplayMode);
        display.save();
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN));
        desktopSize = size;
    }
    void TearDown() override
    {
        for (const char* variable : runVariables)
            SetEnvironmentVariableA(variable, nullptr);
        deleteSettingsTree();
        // A run that failed to give the display mode back must not pass that on.
        ChangeDisplaySettingsA(nullptr, 0);
    }

    static void chooseMusic(int option)
    {
        AudioSettings audio(settingsBasePath);
        audio.resetDefaults();
        audio.option = option;
        audio.winampVolume = 128;
        std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "C:\\music\\song.mp3");
        audio.save();
    }
    // Runs the saver to its end; `whileTheMessageShows` runs while the fault's message is up,
    // before anyone answers it: what the fault gives back must be back by then.
    template <class Check>
    static ProgramResult runHoldingTheMessage(const std::string& commandLine,
                                              Check whileTheMessageShows)
    {
        RunningProgram saver(commandLine);
        saver.answerBoxesAfter(INFINITE);
        if (saver.waitForWindow(messageClass, nullptr, runEndMs))
            whileTheMessageShows();
        else
            ADD_FAILURE() << "no message showed";
        saver.answerBoxesAfter(0);
        return saver.finish(runEndMs);
    }
    static void expectAbnormalEnd(const ProgramResult& run)
    {
        ASSERT_TRUE(run.started);
        EXPECT_TRUE(run.finished) << "still running after the fault";
        EXPECT_EQ(run.exitCode, static_cast<DWORD>(exitAbnormally));
        ASSERT_EQ(run.messages.size(), 1u) << textsOf(run.messages);
        EXPECT_EQ(run.messages[0].caption, "Fatal Error");
        EXPECT_EQ(run.messages[0].text, "Abnormal program termination.");
    }

    // Plays the CD on the stand-in saver's drive of this kind (MARVANE_FAKE_DISC) until its scene
    // fails: the run ends abnormally, and the commands the drive got by the time the fault's
    // message showed are returned.
    std::vector<std::string> commandsToTheFaultsMessage(const char* drive)
    {
        chooseMusic(cdOption);
        SetEnvironmentVariableA("MARVANE_FAKE_DISC", drive);
        SetEnvironmentVariableA("MARVANE_SCENE_FAILURE", "access violation");
        std::vector<std::string> sent;
        ProgramResult run = runHoldingTheMessage(saverWith("standin_saver.scr", "/s"),
                                                 [&] { sent = fakeLog.lines(); });
        expectAbnormalEnd(run);
        return sent;
    }

    WinampSetup players;
    ProgramLog pluginLog{"MARVANE_FAULT_LOG", "marvane-give-back.log"};
    ProgramLog fakeLog{"MARVANE_FAKE_LOG", "marvane-give-back-music.log"};
    std::string desktopSize;
};

TEST_F(GivenBackAfterAFault, TheWinampPlayerIsAskedToCloseAsAtTheEndOfARun)
{
    chooseMusic(winampOption);
    RunningProgram winamp(WinampSetup::fakeCommand());
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    SetEnvironmentVariableA("MARVANE_SCENE_FAILURE", "access violation");
    ProgramResult run = runHoldingTheMessage(saverWith("standin_saver.scr", "/s"), [&] {
        EXPECT_TRUE(winamp.waitForEnd(playerEndMs)) << "the player plays on";
    });
    expectAbnormalEnd(run);
    std::vector<std::string> received = fakeLog.lines();
    ASSERT_FALSE(received.empty());
    EXPECT_TRUE(fakeLog.contains("user 0 102")) << fakeLog.joined();
    EXPECT_EQ(received.back(), "close 1 1");
}

// Each command is logged with the screen size it was sent at: the run played at its own display
// mode, and the CD stops once the desktop's is back, before the message shows.
TEST_F(GivenBackAfterAFault, TheCdIsStoppedAndClosedOnceTheDisplayModeIsBack)
{
    std::vector<std::string> sent = commandsToTheFaultsMessage("1");
    ASSERT_GE(sent.size(), 3u);
    EXPECT_TRUE(fakeLog.contains("play cdaudio from 1:00:00:00 to 2:00:00:00 notify at 640x480"))
        << fakeLog.joined();
    EXPECT_EQ(sent[sent.size() - 2], "stop cdaudio at " + desktopSize);
    EXPECT_EQ(sent.back(), "close cdaudio at " + desktopSize);
}

// A drive whose driver hangs in its stop keeps neither the message away nor the process alive.
TEST_F(GivenBackAfterAFault, ACdWhoseStopNeverReturnsStillLetsTheMessageShow)
{
    std::vector<std::string> sent = commandsToTheFaultsMessage("hanging stop");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "stop cdaudio at " + desktopSize);
}

struct GlideRun
{
    const char* name;
    const char* plugin;
};

const GlideRun glideRuns[] = {
    {"Glide 3", "fault_gl3x_plugin.dll"},
    {"Glide 2", "fault_gl2x_plugin.dll"},
};

class GlideCardAfterARun : public GivenBackAfterAFault, public testing::WithParamInterface<GlideRun>
{
  protected:
    void SetUp() override
    {
        GivenBackAfterAFault::SetUp();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", GetParam().plugin);
    }

    static void plantFrameFault()
    {
        SetEnvironmentVariableA("MARVANE_FAULT_OPERATION", "endFrame");
        SetEnvironmentVariableA("MARVANE_FAULT_AFTER", "30");
        SetEnvironmentVariableA("MARVANE_FAULT_KIND", "access violation");
    }

    ProgramLog monitor{"MARVANE_GLIDE_MONITOR", "marvane-glide-monitor.log"};
};

// A card on a pass-through cable would otherwise go on showing the run's last frame, with the
// message unseen on the other card: the monitor is back by the time the message shows.
TEST_P(GlideCardAfterARun, AFaultInAFrameGivesTheMonitorBack)
{
    plantFrameFault();
    SetEnvironmentVariableA("MARVANE_GLIDE_SHUTDOWN_MS", slowShutdownMs);
    std::vector<std::string> whileTheMessageShows;
    ProgramResult run = runHoldingTheMessage(saverWith("marvane.scr", "/s0"),
                                             [&] { whileTheMessageShows = monitor.lines(); });
    expectAbnormalEnd(run);
    EXPECT_TRUE(pluginLog.contains(faultReached)) << pluginLog.joined();
    EXPECT_EQ(whileTheMessageShows, (std::vector<std::string>{"held", "free"}));
}

// The fault may have stopped the card's own threads: the message shows all the same.
TEST_P(GlideCardAfterARun, ACardThatNeverShutsDownStillLetsTheMessageShow)
{
    plantFrameFault();
    SetEnvironmentVariableA("MARVANE_GLIDE_SHUTDOWN_MS", endlessShutdownMs);
    std::vector<std::string> whileTheMessageShows;
    ProgramResult run = runHoldingTheMessage(saverWith("marvane.scr", "/s0"),
                                             [&] { whileTheMessageShows = monitor.lines(); });
    expectAbnormalEnd(run);
    EXPECT_EQ(whileTheMessageShows, std::vector<std::string>{"held"});
}

TEST_P(GlideCardAfterARun, ARunClosedByInputGivesTheMonitorBack)
{
    RunningProgram saver(saverWith("marvane.scr", "/s0"));
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pluginLog.waitForLine(saver, "drew 10 frames")) << pluginLog.joined();
    EXPECT_EQ(monitor.lines(), std::vector<std::string>{"held"});
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult run = saver.finish(runEndMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.messages.empty()) << textsOf(run.messages);
    EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free"}));
}

INSTANTIATE_TEST_SUITE_P(Plugins, GlideCardAfterARun, testing::ValuesIn(glideRuns),
                         [](const testing::TestParamInfo<GlideRun>& info) {
                             return caseName(info.param.name);
                         });
} // namespace
