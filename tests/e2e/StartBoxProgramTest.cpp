// A box shown while the scene starts (an installed player too old to use, or any box of the
// scene's own start) is one a person can answer: a click where it shows answers it, in every
// kind of window, and it keeps the keyboard whatever is clicked or started meanwhile. What
// arrives meanwhile (a close request, input that ends the run, a second saver, the preview's
// end, the monitor's power-down) is handled once it is answered. A second saver waits for the
// first one's box, but not for a first one hung in its start. The saver draws through a fault
// plug-in with no fault planted (OpenGL's unless a case names another), which tells when the
// run has drawn frames.
#include "ApplicationObject.h"
#include "CaseName.h"
#include "PersonInput.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* faultPlugin = "fault_plugin.dll";
constexpr const char* faultDirect3DPlugin = "fault_d3d_plugin.dll";
constexpr const char* faultGlidePlugin = "fault_gl3x_plugin.dll";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* boxClass = "#32770";
constexpr int resizedFormWidth = 640;
constexpr int resizedFormHeight = 520;
// A version below the oldest the saver plays through.
constexpr const char* oldPlayerVersion = "1fff";
// What the fault plug-in and the stand-in card log.
constexpr const char* firstFrameDrawn = "drew a frame";
constexpr const char* framesDrawn = "drew 10 frames";
constexpr const char* frameBeforeOpen = "frame before open";
constexpr const char* pluginOpened = "opened";
constexpr const char* passThroughBeforeOpen = "pass-through before open";
constexpr const char* monitorHanded = "free";
constexpr int winampOption = 2;
constexpr DWORD runEndMs = 15000;
constexpr DWORD waitSliceMs = 50;
// Long enough for the box's message loop to serve the window waiting for its first paint.
constexpr DWORD boxReadMs = 500;
// Longer than a second saver waits for the first to close before it would go on.
constexpr DWORD secondSaverGraceMs = 5000;
// Longer than a second saver waits for a first one that does not answer: its close request,
// the grace after it and one question whether the first still answers (2.5 s, 1.5 s, 2.5 s).
constexpr DWORD hungFirstBoundMs = 15000;
constexpr LPARAM monitorOff = 2;
constexpr LPARAM monitorOn = -1;
// A spot of the full-screen window well away from a box in the middle of the screen.
constexpr POINT besideTheBox = {5, 5};

enum class Mode
{
    fullScreen,
    passwordChange,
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

class StartBoxRun : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        usePlugin(faultPlugin);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", nullptr);
        SetEnvironmentVariableA("MARVANE_SCENE_START_HANG", nullptr);
        if (parent)
            DestroyWindow(parent);
        deleteSettingsTree();
        ChangeDisplaySettingsA(nullptr, 0);
    }

    static void usePlugin(const char* plugin)
    {
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, plugin);
    }
    // Music through a player too old to use, in the settings preview too.
    void startOldPlayer()
    {
        AudioSettings audio(settingsBasePath);
        audio.resetDefaults();
        audio.option = winampOption;
        audio.settingsMusicPlayback = 1;
        std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "C:\\music\\song.mp3");
        audio.save();
        player = std::make_unique<RunningProgram>("\"" + builtProgram("fake_winamp.exe") + "\" " +
                                                  oldPlayerVersion);
        ASSERT_NE(player->waitForWindow(playerClass), nullptr);
    }

    std::string commandLine(const char* program, Mode mode)
    {
        std::string line = "\"" + builtProgram(program) + "\" ";
        switch (mode) {
        case Mode::fullScreen:
            return line + "/s";
        case Mode::passwordChange:
            return line + "/a 0";
        case Mode::settingsPreview:
            return line + "/c";
        case Mode::preview:
            break;
        }
        parent = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100,
                                 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return line + "/p " + std::to_string(reinterpret_cast<INT_PTR>(parent));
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

    // As a person closes it: a click on its close button.
    void closeSettingsProgram()
    {
        HWND form = FindWindowA(settingsFormClass, nullptr);
        ASSERT_NE(form, nullptr);
        POINT close = closeButtonOf(form);
        ASSERT_EQ(SendMessageA(form, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
        ASSERT_TRUE(clickAt(close));
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->ended(runEndMs));
    }

    // A preview ends with what holds it, as Display Properties or the settings program do.
    void endPreview(Mode mode)
    {
        if (mode == Mode::settingsPreview) {
            closeSettingsProgram();
            return;
        }
        DestroyWindow(parent);
        parent = nullptr;
    }

    // The window of the run a person sees beside the box: the full-screen window, or the
    // preview inside what holds it.
    HWND windowOf(RunningProgram& saver, Mode mode)
    {
        if (mode == Mode::preview || mode == Mode::settingsPreview)
            return previewOf(saver, mode);
        return saver.waitForWindow(saverWindowClass);
    }

    // Ends a run that goes on as a person does: a click on the full-screen window, or the end
    // of what holds the preview.
    void endRun(Mode mode, HWND window)
    {
        if (mode == Mode::preview || mode == Mode::settingsPreview) {
            endPreview(mode);
            return;
        }
        ASSERT_TRUE(clickAt(pointOver(window)));
    }

    // Serves the program until the window has gone; false when it is still there at the time.
    static bool goneWithin(RunningProgram& program, HWND window, DWORD timeoutMs)
    {
        for (DWORD waited = 0; IsWindow(window); waited += waitSliceMs) {
            if (waited >= timeoutMs)
                return false;
            program.waitForEnd(waitSliceMs);
        }
        return true;
    }

    static void expectOnlyTheBox(const ProgramResult& run, const ShownBox& box)
    {
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u);
        ASSERT_EQ(run.messages.size(), 1u) << textsOf(run.messages);
        EXPECT_EQ(run.messages[0].caption, box.caption);
        EXPECT_EQ(run.messages[0].text, box.text);
    }

    ProgramLog pluginLog{"MARVANE_FAULT_LOG", "marvane-start-box.log"};
    std::unique_ptr<RunningProgram> player;
    HWND parent = nullptr;
    std::unique_ptr<ProcessOfWindow> settings;
};

struct ModeCase
{
    const char* name;
    Mode mode;
};

// The preview of Display Properties plays no music, so no player box can show there.
const ModeCase oldPlayerCases[] = {
    {"full screen", Mode::fullScreen},
    {"settings preview", Mode::settingsPreview},
};

class OldPlayerBox : public StartBoxRun, public testing::WithParamInterface<ModeCase>
{
};

const ModeCase closeRequestCases[] = {
    {"full screen", Mode::fullScreen},
    {"password change", Mode::passwordChange},
    {"preview", Mode::preview},
    {"settings preview", Mode::settingsPreview},
};

class CloseRequestDuringStart : public StartBoxRun, public testing::WithParamInterface<ModeCase>
{
};

struct PreviewEndCase
{
    const char* name;
    Mode mode;
    const char* plugin;
};

const PreviewEndCase previewEndCases[] = {
    {"preview through OpenGL", Mode::preview, faultPlugin},
    {"preview through Direct3D", Mode::preview, faultDirect3DPlugin},
    {"preview through Glide", Mode::preview, faultGlidePlugin},
    {"settings preview through OpenGL", Mode::settingsPreview, faultPlugin},
    {"settings preview through Direct3D", Mode::settingsPreview, faultDirect3DPlugin},
    {"settings preview through Glide", Mode::settingsPreview, faultGlidePlugin},
};

class PreviewEndDuringStart : public StartBoxRun, public testing::WithParamInterface<PreviewEndCase>
{
};

// What comes while the box is up and might take the keyboard from it.
enum class Interruption
{
    // A person clicks the saver's window beside the box.
    clickBeside,
    // The settings program is asked for (marvane.scr /c): it brings the running saver to the
    // front and ends.
    settingsAsked,
};

struct KeyboardCase
{
    const char* name;
    Mode mode;
    Interruption interruption;
    // Whether the box is the too-old player's of the real saver, which shows once the run has
    // stored its window for another instance to find; otherwise the stand-in scene's.
    bool oldPlayer;
    // Whether the interruption asks the run to close once the box is answered.
    bool closes;
};

// A click on a preview asks nothing of it.
const KeyboardCase keyboardCases[] = {
    {"click in full screen", Mode::fullScreen, Interruption::clickBeside, false, true},
    {"click in password change", Mode::passwordChange, Interruption::clickBeside, false, true},
    {"click in preview", Mode::preview, Interruption::clickBeside, false, false},
    {"click in settings preview", Mode::settingsPreview, Interruption::clickBeside, false, false},
    {"settings asked in full screen", Mode::fullScreen, Interruption::settingsAsked, false, false},
    {"settings asked in password change", Mode::passwordChange, Interruption::settingsAsked, false,
     false},
    {"settings asked in settings preview", Mode::settingsPreview, Interruption::settingsAsked, true,
     false},
};

class BoxKeepsTheKeyboard : public StartBoxRun, public testing::WithParamInterface<KeyboardCase>
{
  protected:
    static void interrupt(Interruption interruption, HWND window)
    {
        if (interruption == Interruption::clickBeside) {
            POINT beside = pointOver(window);
            ASSERT_EQ(WindowFromPoint(beside), window);
            ASSERT_TRUE(clickAt(beside));
            // Enter comes once the click has been taken in, as a person's does, not in a race
            // with what the click brings to the front before the keyboard is handed back.
            ASSERT_TRUE(hasTakenIn(window));
            return;
        }
        // The running saver is found: no settings program of its own starts.
        const size_t forms = settingsForms();
        ProgramResult settings = runProgram("\"" + builtProgram("marvane.scr") + "\" /c", runEndMs);
        EXPECT_TRUE(settings.finished);
        EXPECT_EQ(settings.exitCode, 0u);
        EXPECT_EQ(settingsForms(), forms);
    }
    // A program's thread answers a message sent to its window only where it looks for more to
    // do: once two sent in a row are answered, it has taken in the input that came before them.
    static bool hasTakenIn(HWND window)
    {
        DWORD_PTR ignored = 0;
        for (int asked = 0; asked < 2; ++asked) {
            if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, runEndMs, &ignored))
                return false;
        }
        return true;
    }
    static size_t settingsForms()
    {
        return descendants(nullptr, settingsFormClass, nullptr, true).size();
    }
};

template <class Case> std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    return caseName(info.param.name);
}
} // namespace

TEST_P(OldPlayerBox, IsAnsweredWhereItShowsAndThenTheRunDrawsItsFramesAndEndsNormally)
{
    const Mode mode = GetParam().mode;
    startOldPlayer();
    RunningProgram saver(commandLine("marvane.scr", mode));
    saver.answerBoxesAfter(boxReadMs);
    if (mode == Mode::settingsPreview) {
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
    ASSERT_EQ(saver.messages().size(), 1u);
    if (mode == Mode::fullScreen) {
        // The pointer showed with the box; the window has the top of the screen and the
        // keyboard back, and a key ends the run.
        EXPECT_TRUE(saver.messages()[0].pointerShown);
        HWND window = FindWindowA(saverWindowClass, nullptr);
        EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ(GetForegroundWindow(), window);
        pressKey('X');
    } else {
        // The preview caught up with a parent that changed size while the box was up.
        HWND preview = previewOf(saver, mode);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(sizeOf(preview).cx, sizeOf(GetParent(preview)).cx);
        EXPECT_EQ(sizeOf(preview).cy, sizeOf(GetParent(preview)).cy);
        closeSettingsProgram();
    }
    expectOnlyTheBox(saver.finish(runEndMs), oldPlayerBox);
}

INSTANTIATE_TEST_SUITE_P(Modes, OldPlayerBox, testing::ValuesIn(oldPlayerCases), nameOf<ModeCase>);

// Another instance's close request that came while the box was up ends the run once the box is
// answered, before any frame is drawn.
TEST_P(CloseRequestDuringStart, EndsTheRunOnceTheBoxIsAnswered)
{
    const Mode mode = GetParam().mode;
    SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", "close request");
    RunningProgram saver(commandLine("standin_saver.scr", mode));
    saver.answerBoxesAfter(boxReadMs);
    if (mode == Mode::settingsPreview)
        keepSettingsProgram(saver);
    expectOnlyTheBox(saver.finish(runEndMs), sceneBox);
    EXPECT_FALSE(pluginLog.contains(firstFrameDrawn)) << pluginLog.joined();
}

INSTANTIATE_TEST_SUITE_P(Modes, CloseRequestDuringStart, testing::ValuesIn(closeRequestCases),
                         nameOf<ModeCase>);

TEST_F(StartBoxRun, AClickBesideTheBoxEndsTheFullScreenRunOnceTheBoxIsAnswered)
{
    startOldPlayer();
    RunningProgram saver(commandLine("marvane.scr", Mode::fullScreen));
    saver.answerBoxesAfter(INFINITE);
    ASSERT_NE(saver.waitForWindow(boxClass, nullptr, runEndMs), nullptr);
    ASSERT_EQ(WindowFromPoint(besideTheBox), FindWindowA(saverWindowClass, nullptr));
    ASSERT_TRUE(clickAt(besideTheBox));
    saver.answerBoxesAfter(0);
    expectOnlyTheBox(saver.finish(runEndMs), oldPlayerBox);
    EXPECT_FALSE(pluginLog.contains(firstFrameDrawn)) << pluginLog.joined();
}

// The second saver asks the first to close and waits for it: no second full-screen window
// covers the first one's box. Once that box is answered the first closes, and the second runs
// alone, through its own box.
TEST_F(StartBoxRun, ASecondSaverFindsTheFirstGoneOnceItsBoxIsAnsweredAndRunsAlone)
{
    startOldPlayer();
    RunningProgram first(commandLine("marvane.scr", Mode::fullScreen));
    first.answerBoxesAfter(INFINITE);
    ASSERT_NE(first.waitForWindow(boxClass, nullptr, runEndMs), nullptr);
    RunningProgram second(commandLine("marvane.scr", Mode::fullScreen));
    EXPECT_EQ(second.waitForWindow(saverWindowClass, nullptr, secondSaverGraceMs), nullptr);
    first.answerBoxesAfter(0);
    expectOnlyTheBox(first.finish(runEndMs), oldPlayerBox);
    HWND window = second.waitForWindow(saverWindowClass, nullptr, runEndMs);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pluginLog.waitForLine(second, framesDrawn)) << pluginLog.joined();
    EXPECT_EQ(FindWindowExA(nullptr, window, saverWindowClass, nullptr), nullptr);
    EXPECT_EQ(FindWindowA(saverWindowClass, nullptr), window);
    pressKey('X');
    expectOnlyTheBox(second.finish(runEndMs), oldPlayerBox);
}

// Display Properties destroys its window, or the settings program is closed, while the box is
// up: once it is answered the run ends quietly, and no plug-in opens on the window that went.
TEST_P(PreviewEndDuringStart, EndsTheRunQuietlyOnceTheBoxIsAnswered)
{
    const PreviewEndCase& c = GetParam();
    usePlugin(c.plugin);
    const bool settingsPreview = c.mode == Mode::settingsPreview;
    if (settingsPreview)
        startOldPlayer();
    else
        SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", "1");
    RunningProgram saver(
        commandLine(settingsPreview ? "marvane.scr" : "standin_saver.scr", c.mode));
    saver.answerBoxesAfter(INFINITE);
    if (settingsPreview)
        keepSettingsProgram(saver);
    ASSERT_NE(saver.waitForWindow(boxClass, nullptr, runEndMs), nullptr);
    endPreview(c.mode);
    saver.answerBoxesAfter(0);
    expectOnlyTheBox(saver.finish(runEndMs), settingsPreview ? oldPlayerBox : sceneBox);
    EXPECT_FALSE(pluginLog.contains(pluginOpened)) << pluginLog.joined();
    EXPECT_FALSE(pluginLog.contains(firstFrameDrawn)) << pluginLog.joined();
}

INSTANTIATE_TEST_SUITE_P(Ends, PreviewEndDuringStart, testing::ValuesIn(previewEndCases),
                         nameOf<PreviewEndCase>);

// The system powers the monitor down while the box is up: the card is handed back only once
// it has been opened, and the run draws again when the monitor comes back on.
TEST_F(StartBoxRun, AMonitorPowerDownDuringTheBoxSuspendsTheSceneOnceItHasOpened)
{
    usePlugin(faultGlidePlugin);
    ProgramLog monitorLog{"MARVANE_GLIDE_MONITOR", "marvane-start-box-monitor.log"};
    startOldPlayer();
    RunningProgram saver(commandLine("marvane.scr", Mode::fullScreen));
    saver.answerBoxesAfter(INFINITE);
    ASSERT_NE(saver.waitForWindow(boxClass, nullptr, runEndMs), nullptr);
    HWND window = FindWindowA(saverWindowClass, nullptr);
    PostMessageA(window, WM_SYSCOMMAND, SC_MONITORPOWER, monitorOff);
    saver.answerBoxesAfter(0);
    ASSERT_TRUE(monitorLog.waitForLine(saver, monitorHanded)) << monitorLog.joined();
    EXPECT_EQ(monitorLog.lines(), (std::vector<std::string>{"held", "free"}));
    EXPECT_FALSE(pluginLog.contains(passThroughBeforeOpen)) << pluginLog.joined();
    EXPECT_FALSE(pluginLog.contains(firstFrameDrawn)) << pluginLog.joined();
    PostMessageA(window, WM_SYSCOMMAND, SC_MONITORPOWER, monitorOn);
    ASSERT_TRUE(pluginLog.waitForLine(saver, framesDrawn)) << pluginLog.joined();
    pressKey('X');
    expectOnlyTheBox(saver.finish(runEndMs), oldPlayerBox);
}

// Whatever is clicked or started while the box is up, Enter answers it; then what was asked
// meanwhile follows: the click's close ends the run, or the run goes on until a person ends it.
TEST_P(BoxKeepsTheKeyboard, EnterAnswersTheBoxAndWhatCameMeanwhileFollows)
{
    const KeyboardCase& c = GetParam();
    if (c.oldPlayer)
        startOldPlayer();
    else
        SetEnvironmentVariableA("MARVANE_SCENE_START_BOX", "1");
    RunningProgram saver(commandLine(c.oldPlayer ? "marvane.scr" : "standin_saver.scr", c.mode));
    saver.answerBoxesAfter(INFINITE);
    if (c.mode == Mode::settingsPreview)
        keepSettingsProgram(saver);
    HWND box = saver.waitForWindow(boxClass, nullptr, runEndMs);
    ASSERT_NE(box, nullptr);
    HWND window = windowOf(saver, c.mode);
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(interrupt(c.interruption, window));
    pressKey(VK_RETURN);
    EXPECT_TRUE(goneWithin(saver, box, runEndMs)) << "Enter did not reach the box";
    // A box Enter missed is answered by a click, so that the run can end.
    saver.answerBoxesAfter(0);
    if (!c.closes) {
        ASSERT_TRUE(pluginLog.waitForLine(saver, firstFrameDrawn)) << pluginLog.joined();
        endRun(c.mode, window);
    }
    ProgramResult run = saver.finish(runEndMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.messages.empty()) << textsOf(run.messages);
    EXPECT_EQ(pluginLog.contains(firstFrameDrawn), !c.closes) << pluginLog.joined();
}

INSTANTIATE_TEST_SUITE_P(Interruptions, BoxKeepsTheKeyboard, testing::ValuesIn(keyboardCases),
                         nameOf<KeyboardCase>);

// A first saver whose start never returns (a plug-in's open, a player that hangs) answers
// nothing: a second one goes on within its bound, runs alone on top and ends normally, and
// only the hung first is left, until it is ended.
TEST_F(StartBoxRun, ASecondSaverGoesOnBesideAFirstHungInItsStart)
{
    SetEnvironmentVariableA("MARVANE_SCENE_START_HANG", "1");
    RunningProgram first(commandLine("standin_saver.scr", Mode::fullScreen));
    HWND hung = first.waitForWindow(saverWindowClass);
    ASSERT_NE(hung, nullptr);
    // The start is under way once the window has left the top of the screen.
    for (DWORD waited = 0; GetWindowLongA(hung, GWL_EXSTYLE) & WS_EX_TOPMOST;
         waited += waitSliceMs) {
        ASSERT_LT(waited, runEndMs) << "the first saver's start never began";
        first.waitForEnd(waitSliceMs);
    }
    SetEnvironmentVariableA("MARVANE_SCENE_START_HANG", nullptr);
    RunningProgram second(commandLine("standin_saver.scr", Mode::fullScreen));
    HWND window = second.waitForWindow(saverWindowClass, nullptr, hungFirstBoundMs);
    ASSERT_NE(window, nullptr) << "the second saver waits for the hung first";
    ASSERT_TRUE(pluginLog.waitForLine(second, framesDrawn)) << pluginLog.joined();
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetForegroundWindow(), window);
    pressKey('X');
    ProgramResult run = second.finish(runEndMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.messages.empty()) << textsOf(run.messages);
    // Left: the hung first alone, until it is ended.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindWindowA(saverWindowClass, nullptr), hung);
    ProgramResult ended = first.finish(0);
    EXPECT_FALSE(ended.finished) << "the first saver was not hung";
    EXPECT_EQ(FindWindowA(saverWindowClass, nullptr), nullptr);
}
