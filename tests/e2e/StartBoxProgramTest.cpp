// A box shown while the scene starts (an installed player too old to use, or any box of the
// scene's own start) runs a message loop before there is anything to draw on: it shows once,
// and once it is answered the run draws its frames and ends normally, in every kind of window.
// The saver draws through fault_plugin.dll with no fault planted: the OpenGL plug-in, which
// tells when the run has drawn frames.
#include "ApplicationObject.h"
#include "CaseName.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* faultPlugin = "fault_plugin.dll";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* boxClass = "#32770";
constexpr int resizedFormWidth = 640;
constexpr int resizedFormHeight = 520;
// A version below the oldest the saver plays through.
constexpr const char* oldPlayerVersion = "1fff";
constexpr const char* framesDrawn = "drew 10 frames";
constexpr const char* frameBeforeOpen = "frame before open";
constexpr int winampOption = 2;
constexpr DWORD runEndMs = 15000;
constexpr DWORD waitSliceMs = 50;
// Long enough for the box's message loop to serve the window waiting for its first paint.
constexpr DWORD boxReadMs = 500;

enum class Mode
{
    fullScreen,
    preview,
    settingsPreview,
};

struct ShownBox
{
    const char* caption;
    const char* text;
};

const ShownBox oldPlayerBox = {"Error", "Winamp version too old. Please, install a newer one."};
const ShownBox sceneBox = {"Stand-in scene", "The stand-in scene is starting."};

struct StartBoxCase
{
    const char* name;
    const char* program;
    Mode mode;
    const ShownBox* box;
};

// The preview of Display Properties plays no music, so no player box can show there.
const StartBoxCase startBoxCases[] = {
    {"old player full screen", "marvane.scr", Mode::fullScreen, &oldPlayerBox},
    {"old player in the settings preview", "marvane.scr", Mode::settingsPreview, &oldPlayerBox},
    {"scene box full screen", "standin_saver.scr", Mode::fullScreen, &sceneBox},
    {"scene box in the preview", "standin_saver.scr", Mode::preview, &sceneBox},
    {"scene box in the settings preview", "standin_saver.scr", Mode::settingsPreview, &sceneBox},
};

class BoxDuringStart : public testing::TestWithParam<StartBoxCase>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, faultPlugin);
    }
    // Music through the player, in the settings preview too.
    static void chooseWinamp()
    {
        AudioSettings audio(settingsBasePath);
        audio.resetDefaults();
        audio.option = winampOption;
        audio.settingsMusicPlayback = 1;
        std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "C:\\music\\song.mp3");
        audio.save();
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", nullptr);
        if (parent)
            DestroyWindow(parent);
        deleteSettingsTree();
    }

    std::string commandLine(const StartBoxCase& c)
    {
        std::string program = "\"" + builtProgram(c.program) + "\" ";
        switch (c.mode) {
        case Mode::fullScreen:
            return program + "/s";
        case Mode::settingsPreview:
            return program + "/c";
        case Mode::preview:
            break;
        }
        parent = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100,
                                 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return program + "/p " + std::to_string(reinterpret_cast<INT_PTR>(parent));
    }

    // The settings program the saver starts ends with the test, whatever happens.
    void keepSettingsProgram(RunningProgram& saver)
    {
        for (DWORD waited = 0; waited < runEndMs && !settings; waited += waitSliceMs) {
            if (HWND form = FindWindowA(settingsFormClass, nullptr))
                settings = std::make_unique<ProcessOfWindow>(form);
            else if (saver.waitForEnd(waitSliceMs))
                return;
        }
    }

    // The window that holds the preview: the test's own, or the settings program's panel.
    HWND previewOf(RunningProgram& saver, Mode mode)
    {
        HWND host = mode == Mode::preview ? parent : FindWindowA(settingsFormClass, nullptr);
        return host ? saver.waitForWindow(previewWindowClass, host) : nullptr;
    }

    // A key no scene takes closes the full-screen saver; a preview ends with what holds it.
    void endRun(Mode mode)
    {
        switch (mode) {
        case Mode::fullScreen:
            PostMessageA(FindWindowA(saverWindowClass, nullptr), WM_CHAR, 'x', 0);
            return;
        case Mode::preview:
            DestroyWindow(parent);
            parent = nullptr;
            return;
        case Mode::settingsPreview:
            PostMessageA(FindWindowA(settingsFormClass, nullptr), WM_CLOSE, 0, 0);
            return;
        }
    }

    ProgramLog pluginLog{"MARVANE_FAULT_LOG", "marvane-start-box.log"};
    HWND parent = nullptr;
    std::unique_ptr<ProcessOfWindow> settings;
};
} // namespace

TEST_P(BoxDuringStart, ShowsOnceAndThenTheRunDrawsItsFramesAndEndsNormally)
{
    const StartBoxCase& c = GetParam();
    std::unique_ptr<RunningProgram> player;
    if (c.box == &oldPlayerBox) {
        chooseWinamp();
        player = std::make_unique<RunningProgram>("\"" + builtProgram("fake_winamp.exe") + "\" " +
                                                  oldPlayerVersion);
        ASSERT_NE(player->waitForWindow(playerClass), nullptr);
    } else {
        SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", "1");
    }
    RunningProgram saver(commandLine(c));
    saver.answerBoxesAfter(boxReadMs);
    if (c.mode == Mode::settingsPreview) {
        keepSettingsProgram(saver);
        // The form changes size while the box is up, before the preview can follow it.
        ASSERT_NE(saver.waitForWindow(boxClass), nullptr);
        MoveWindow(FindWindowA(settingsFormClass, nullptr), 0, 0, resizedFormWidth,
                   resizedFormHeight, TRUE);
    }
    if (!pluginLog.waitForLine(saver, framesDrawn)) {
        ProgramResult run = saver.finish(runEndMs);
        FAIL() << "no frames drawn; " << pluginLog.joined() << "exit code " << run.exitCode << "; "
               << textsOf(run.messages);
    }
    EXPECT_FALSE(pluginLog.contains(frameBeforeOpen));
    // The size change that waited for the preview during the box was left alone, and the
    // preview caught up with a parent that changed size meanwhile.
    if (c.mode != Mode::fullScreen) {
        HWND preview = previewOf(saver, c.mode);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(sizeOf(preview).cx, sizeOf(GetParent(preview)).cx);
        EXPECT_EQ(sizeOf(preview).cy, sizeOf(GetParent(preview)).cy);
    }
    endRun(c.mode);
    ProgramResult run = saver.finish(runEndMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.messages.size(), 1u) << textsOf(run.messages);
    EXPECT_EQ(run.messages[0].caption, c.box->caption);
    EXPECT_EQ(run.messages[0].text, c.box->text);
    if (c.mode == Mode::settingsPreview) {
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->ended(runEndMs));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxDuringStart, testing::ValuesIn(startBoxCases),
                         [](const testing::TestParamInfo<StartBoxCase>& info) {
                             return caseName(info.param.name);
                         });
