// Every end of a run comes within seconds, whatever the CD drive does. The stand-in saver plays
// the CD on a drive of its own (MARVANE_FAKE_DISC): one whose stop never returns, or one that
// answers. It draws through the fault plug-in, which tells when frames are drawn and records
// what the run tells Windows about a running saver and its keyboard hook. The drive and the
// plug-in write one log, in the order things happened inside the saver's process: under Wine the
// screen-saver flag is kept per process, so only the process itself can show that it was given
// back, and when.
#include "ApplicationObject.h"
#include "CaseName.h"
#include "PersonInput.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* faultPlugin = "fault_plugin.dll";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* pageControlClass = "TPageControl";
constexpr const char* previewClass = "ScreenSaverPreview";
constexpr const char* runDisplayMode = "640 x 480 x 16";
constexpr const char* hangingStop = "hanging stop";
constexpr const char* answeringDrive = "answers";
// What the plug-in logs (tests/fakes/FaultPlugin.cpp, ImportSpy.h).
constexpr const char* framesDrawn = "drew 10 frames";
constexpr const char* switchedDisplay = "switched to 640x480";
constexpr const char* flagGivenBack = "screen saver running 0";
constexpr const char* hookRemoved = "unhook";
constexpr const char* faultReached = "fault";
constexpr const char* stopPrefix = "stop cdaudio";
constexpr int cdOption = 1;
// Far beyond the bound of an end, a few seconds: an end that waits on a device never comes.
constexpr DWORD endMs = 15000;
constexpr DWORD waitSliceMs = 50;

enum class End
{
    key,
    click,
    secondSaver,
    formCloseButton,
    altF4OnTheForm,
    settingsProgramGone,
};

struct EndCase
{
    const char* name;
    End end;
    const char* drive;
};

const EndCase endCases[] = {
    {"a key, the drive hanging in its stop", End::key, hangingStop},
    {"a click, the drive hanging in its stop", End::click, hangingStop},
    {"a second saver, the drive hanging in its stop", End::secondSaver, hangingStop},
    {"the close button of the form, the drive hanging in its stop", End::formCloseButton,
     hangingStop},
    {"Alt+F4 on the form, the drive hanging in its stop", End::altF4OnTheForm, hangingStop},
    {"the settings program gone, the drive hanging in its stop", End::settingsProgramGone,
     hangingStop},
    {"a key, the drive answering", End::key, answeringDrive},
    {"the close button of the form, the drive answering", End::formCloseButton, answeringDrive},
    {"Alt+F4 on the form, the drive answering", End::altF4OnTheForm, answeringDrive},
};

bool inSettingsProgram(End end)
{
    return end == End::formCloseButton || end == End::altF4OnTheForm ||
           end == End::settingsProgramGone;
}

std::string standInSaver(const char* switches)
{
    return "\"" + builtProgram("standin_saver.scr") + "\" " + switches;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The run's log from the music's stop on, and what came before it.
std::vector<std::string> fromTheStop(const std::vector<std::string>& lines)
{
    auto stop = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind(stopPrefix, 0) == 0;
    });
    return {stop, lines.end()};
}

std::vector<std::string> beforeTheStop(const std::vector<std::string>& lines)
{
    const auto stopped = static_cast<std::ptrdiff_t>(fromTheStop(lines).size());
    return {lines.begin(), lines.end() - stopped};
}

// One run's log: the drive's and the plug-in's lines in one file.
struct RunLog
{
    explicit RunLog(const char* fileName)
        : drive("MARVANE_FAKE_LOG", fileName), plugin("MARVANE_FAULT_LOG", fileName)
    {
    }

    std::vector<std::string> lines() const { return drive.lines(); }

    ProgramLog drive;
    ProgramLog plugin;
};

void clickCloseButton(HWND form)
{
    POINT close = closeButtonOf(form);
    ASSERT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    ASSERT_TRUE(clickAt(close));
}

class RunEndBase : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value : {"Full Screen Rasterizer DLL", "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, faultPlugin);
        DisplaySettings display(settingsBasePath);
        std::snprintf(display.mode, sizeof display.mode, "%s", runDisplayMode);
        display.save();
        AudioSettings audio(settingsBasePath);
        audio.resetDefaults();
        audio.option = cdOption;
        audio.settingsMusicPlayback = 1;
        audio.save();
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN));
        desktop = size;
    }
    void TearDown() override
    {
        for (const char* variable : {"MARVANE_FAKE_DISC", "MARVANE_FAULT_OPERATION",
                                     "MARVANE_FAULT_AFTER", "MARVANE_FAULT_KIND"})
            SetEnvironmentVariableA(variable, nullptr);
        deleteSettingsTree();
        // A run that failed to give the display mode back must not pass that on.
        ChangeDisplaySettingsA(nullptr, 0);
    }

    // Until the run has drawn frames, and so plays its music.
    static void waitForTheRun(RunningProgram& saver, const RunLog& log)
    {
        ASSERT_TRUE(log.plugin.waitForLine(saver, framesDrawn)) << log.plugin.joined();
    }

    // The settings program the saver started, ended with the test whatever happens.
    HWND settingsForm(RunningProgram& saver)
    {
        for (DWORD waited = 0; waited < endMs; waited += waitSliceMs) {
            if (HWND form = FindWindowA(settingsFormClass, nullptr)) {
                settings = std::make_unique<ProcessOfWindow>(form);
                return form;
            }
            if (saver.waitForEnd(waitSliceMs))
                break;
        }
        return nullptr;
    }

    void expectSettingsProgramEnded() const
    {
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->ended(endMs)) << "the settings program never ended";
    }

    // The run ended by itself, quietly, and no program of it is left.
    void expectEnded(RunningProgram& saver) const
    {
        ProgramResult run = saver.finish(endMs);
        EXPECT_TRUE(run.finished) << "the saver never ended";
        EXPECT_EQ(run.exitCode, 0u);
        EXPECT_TRUE(run.messages.empty()) << textsOf(run.messages);
        if (settings)
            expectSettingsProgramEnded();
    }

    void expectDesktopDisplay() const
    {
        EXPECT_EQ(std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                      std::to_string(GetSystemMetrics(SM_CYSCREEN)),
                  desktop);
    }

    std::string desktop;
    std::unique_ptr<ProcessOfWindow> settings;
};

class RunEnd : public RunEndBase, public testing::WithParamInterface<EndCase>
{
  protected:
    void SetUp() override
    {
        RunEndBase::SetUp();
        SetEnvironmentVariableA("MARVANE_FAKE_DISC", GetParam().drive);
    }

    // The run had switched the display mode, and gave the screen-saver flag and the keyboard
    // hook back before it stopped the music: what follows the stop is only the drive's.
    static void expectFullScreenGivenBack(const std::vector<std::string>& lines)
    {
        EXPECT_TRUE(contains(lines, switchedDisplay)) << joined(lines);
        std::vector<std::string> before = beforeTheStop(lines);
        EXPECT_TRUE(contains(before, flagGivenBack)) << joined(lines);
        EXPECT_TRUE(contains(before, hookRemoved)) << joined(lines);
    }

    // The stop, then the close unless the stop never returns: both at the desktop's size.
    void expectMusicStopped(const std::vector<std::string>& lines) const
    {
        std::vector<std::string> expected = {"stop cdaudio at " + desktop};
        if (GetParam().drive != hangingStop)
            expected.push_back("close cdaudio at " + desktop);
        EXPECT_EQ(fromTheStop(lines), expected) << joined(lines);
    }

    void endFullScreen(RunningProgram& saver, const RunLog& log) const
    {
        ASSERT_NE(saver.waitForWindow(saverWindowClass), nullptr);
        waitForTheRun(saver, log);
        if (GetParam().end == End::click)
            clickWhereThePointerIs();
        else
            pressKey('X');
    }

    void endSettingsProgram(RunningProgram& saver, const RunLog& log)
    {
        HWND form = settingsForm(saver);
        ASSERT_NE(form, nullptr);
        waitForTheRun(saver, log);
        switch (GetParam().end) {
        case End::formCloseButton:
            clickCloseButton(form);
            break;
        case End::altF4OnTheForm:
            closeWithAltF4(FindWindowExA(form, nullptr, pageControlClass, nullptr));
            break;
        default:
            settings->endAtOnce();
            break;
        }
    }

    // Another saver started meanwhile asks the first to close: the first ends as after a key,
    // then the second runs alone and ends so too.
    void endBySecondSaver(RunningProgram& first, const RunLog& firstLog)
    {
        ASSERT_NE(first.waitForWindow(saverWindowClass), nullptr);
        waitForTheRun(first, firstLog);
        RunLog log("marvane-run-end-second.log");
        RunningProgram second(standInSaver("/s"));
        expectEnded(first);
        expectFullScreenGivenBack(firstLog.lines());
        expectMusicStopped(firstLog.lines());
        ASSERT_NE(second.waitForWindow(saverWindowClass, nullptr, endMs), nullptr);
        waitForTheRun(second, log);
        pressKey('X');
        expectEnded(second);
        expectFullScreenGivenBack(log.lines());
        expectMusicStopped(log.lines());
        expectDesktopDisplay();
    }
};

std::string nameOf(const testing::TestParamInfo<EndCase>& info)
{
    return caseName(info.param.name);
}
} // namespace

TEST_P(RunEnd, ComesWithinSecondsWithEverythingGivenBackFirst)
{
    RunLog log("marvane-run-end.log");
    if (GetParam().end == End::secondSaver) {
        RunningProgram first(standInSaver("/s"));
        endBySecondSaver(first, log);
        return;
    }
    if (inSettingsProgram(GetParam().end)) {
        RunningProgram saver(standInSaver("/c"));
        endSettingsProgram(saver, log);
        expectEnded(saver);
        expectMusicStopped(log.lines());
        if (GetParam().end != End::settingsProgramGone) {
            EXPECT_EQ(settings->exitCode(), 0u);
        }
        return;
    }
    RunningProgram saver(standInSaver("/s"));
    endFullScreen(saver, log);
    expectEnded(saver);
    expectDesktopDisplay();
    expectFullScreenGivenBack(log.lines());
    expectMusicStopped(log.lines());
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEnd, testing::ValuesIn(endCases), nameOf);

// A preview whose plug-in never returns from its close (a driver that never answers) does not
// take the form's close: the settings program still ends, with its settings written and the
// preview's window gone with its own. The hung saver itself is left to the test's end.
TEST_F(RunEndBase, TheSettingsProgramEndsWhenItsPreviewHangsInItsClose)
{
    SetEnvironmentVariableA("MARVANE_FAULT_OPERATION", "close");
    SetEnvironmentVariableA("MARVANE_FAULT_AFTER", "0");
    SetEnvironmentVariableA("MARVANE_FAULT_KIND", "hang");
    SetEnvironmentVariableA("MARVANE_FAKE_DISC", answeringDrive);
    RunLog log("marvane-run-end-hung.log");
    RunningProgram saver(standInSaver("/c"));
    HWND form = settingsForm(saver);
    ASSERT_NE(form, nullptr);
    waitForTheRun(saver, log);
    HWND preview = FindWindowExA(
        FindWindowExA(FindWindowExA(FindWindowExA(form, nullptr, pageControlClass, nullptr),
                                    nullptr, "TTabSheet", "About"),
                      nullptr, "TPanel", nullptr),
        nullptr, previewClass, nullptr);
    ASSERT_NE(preview, nullptr);
    const POINT previewShowed = middleOf(preview);
    clickCloseButton(form);
    ASSERT_TRUE(log.plugin.waitForLine(saver, faultReached)) << log.plugin.joined();
    expectSettingsProgramEnded();
    EXPECT_EQ(settings->exitCode(), 0u);
    EXPECT_FALSE(storedValues("Nebula").empty()) << "the settings were not written";
    // Where the preview showed, only the desktop is left.
    EXPECT_EQ(WindowFromPoint(previewShowed), GetDesktopWindow())
        << classOf(WindowFromPoint(previewShowed));
}
