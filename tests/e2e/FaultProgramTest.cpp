// What a person is left with when a fault ends a run. The real saver draws through
// fault_plugin.dll, the OpenGL plug-in with one fault planted where a case asks (or the
// Direct3D or Glide 3 one); the stand-in saver's scene fails by itself. A fault must end the
// process within seconds with the one message and exit code 3, the desktop's display mode back
// and Windows told that no saver runs; faults that the code raising them handles, and notices,
// must not end anything.
#include "ApplicationObject.h"
#include "CaseName.h"
#include "InjectedFault.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr const char* faultPlugin = "fault_plugin.dll";
constexpr const char* faultGlidePlugin = "fault_gl3x_plugin.dll";
constexpr const char* faultDirect3DPlugin = "fault_d3d_plugin.dll";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* runDisplayMode = "640 x 480 x 16";
// What the fault plug-in logs (tests/fakes/FaultPlan.h, ImportSpy.h).
constexpr const char* switchedDisplay = "switched to 640x480";
constexpr const char* faultReached = "fault";
constexpr const char* wentOn = "went on";
constexpr const char* secondFaultReached = "second fault";
constexpr const char* frameDrawn = "drew a frame";
constexpr const char* screenSaverRunning = "screen saver running ";
constexpr const char* hookRemoved = "unhook";
constexpr DWORD runEndMs = 20000;
constexpr DWORD logWaitMs = 15000;
constexpr DWORD stillRunningMs = 1000;
// Longer than a fault on another thread gives the first fault to put its message up: the
// message must stay for as long as nobody answers it.
constexpr DWORD messageKeptMs = 12000;
constexpr DWORD abnormalExitCode = 3;
constexpr const char* messageBoxClass = "#32770";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr WPARAM closeRequest = 291;
const char* const faultVariables[] = {"MARVANE_FAULT_OPERATION", "MARVANE_FAULT_AFTER",
                                      "MARVANE_FAULT_KIND",      "MARVANE_FAULT_LOG",
                                      "MARVANE_SCENE_FAILURE",   "MARVANE_SCENE_START_FAILURE"};

struct PlannedFault
{
    const char* operation;
    int callsBefore;
    const char* kind;
};

std::string saverWith(const char* program, const std::string& switches)
{
    return "\"" + builtProgram(program) + "\" " + switches;
}

std::string previewSwitch(HWND parent)
{
    char text[32];
    std::snprintf(text, sizeof text, "/p %d", static_cast<int>(reinterpret_cast<INT_PTR>(parent)));
    return text;
}

bool contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The screen-saver flag as the run last left it: "1", "0", or "" when never told.
std::string lastScreenSaverFlag(const std::vector<std::string>& lines)
{
    std::string flag;
    for (const std::string& line : lines) {
        if (line.rfind(screenSaverRunning, 0) == 0)
            flag = line.substr(std::string(screenSaverRunning).size());
    }
    return flag;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

std::string nameOf(const testing::TestParamInfo<PlannedFault>& info)
{
    return caseName((std::string(info.param.kind) + " in " + info.param.operation).c_str());
}

// A fault on another thread cannot take down the window of the thread waiting for it.
bool isOffTheWindowThread(FaultKind kind)
{
    return kind == FaultKind::faultOnAnotherThread || kind == FaultKind::faultsOnTwoThreads ||
           kind == FaultKind::stackOverflowsOnTwoThreads;
}

class FaultedRun : public testing::Test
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
        desktop = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        logPath = std::string(temp) + "marvane-fault.log";
        errorOutputPath = std::string(temp) + "marvane-errors.txt";
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("MARVANE_FAULT_LOG", logPath.c_str());
    }
    void TearDown() override
    {
        for (const char* variable : faultVariables)
            SetEnvironmentVariableA(variable, nullptr);
        DeleteFileA(logPath.c_str());
        DeleteFileA(errorOutputPath.c_str());
        if (parent)
            DestroyWindow(parent);
        deleteSettingsTree();
        // A run that failed to give the display mode back must not pass that on.
        ChangeDisplaySettingsA(nullptr, 0);
    }

    void plant(const PlannedFault& fault)
    {
        SetEnvironmentVariableA("MARVANE_FAULT_OPERATION", fault.operation);
        SetEnvironmentVariableA("MARVANE_FAULT_AFTER", std::to_string(fault.callsBefore).c_str());
        SetEnvironmentVariableA("MARVANE_FAULT_KIND", fault.kind);
    }
    std::vector<std::string> log() const
    {
        std::vector<std::string> lines;
        std::ifstream file(logPath);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    // Waits, serving nothing and answering no message, until the plug-in has logged the line.
    bool logShows(const char* line) const
    {
        DWORD start = GetTickCount();
        while (!contains(log(), line) && GetTickCount() - start < logWaitMs)
            Sleep(50);
        return contains(log(), line);
    }
    // Serves the program until the plug-in has logged the line; false when it never does.
    bool waitForLog(RunningProgram& program, const char* line)
    {
        DWORD start = GetTickCount();
        while (!contains(log(), line)) {
            if (GetTickCount() - start > logWaitMs || program.waitForEnd(50))
                return contains(log(), line);
        }
        return true;
    }
    HWND makeParent()
    {
        parent = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100,
                                 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return parent;
    }

    static void expectAbnormalEnd(const ProgramResult& run)
    {
        ASSERT_TRUE(run.started);
        EXPECT_TRUE(run.finished) << "still running after the fault";
        EXPECT_EQ(run.exitCode, abnormalExitCode);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].caption, fatalErrorCaption);
        EXPECT_EQ(run.messages[0].text, "Abnormal program termination.");
    }
    // The message is not shown under the saver's own window, which is gone by then, nor
    // without the mouse pointer, which the full-screen saver hides.
    static void expectMessageAlone(const ProgramResult& run)
    {
        ASSERT_FALSE(run.messages.empty());
        EXPECT_TRUE(run.messages[0].alsoShown.empty()) << run.messages[0].alsoShown.front();
        EXPECT_TRUE(run.messages[0].pointerShown);
    }
    // The run had switched the display mode; it is the desktop's again.
    void expectDisplayModeBack(const std::vector<std::string>& lines) const
    {
        EXPECT_TRUE(contains(lines, switchedDisplay)) << joined(lines);
        expectDesktopDisplay();
    }
    void expectDesktopDisplay() const
    {
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktop.cx);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktop.cy);
    }
    // Windows was told that a saver runs and the keyboard hook was set: both are given back
    // before the process ends.
    static void expectSaverStateGivenBack(const std::vector<std::string>& lines)
    {
        EXPECT_EQ(lastScreenSaverFlag(lines), "0") << joined(lines);
        EXPECT_TRUE(contains(lines, hookRemoved)) << joined(lines);
    }
    void expectFullScreenGivenBack() const
    {
        std::vector<std::string> lines = log();
        expectDisplayModeBack(lines);
        expectSaverStateGivenBack(lines);
    }

    ProgramResult runCapturingErrors(const std::string& commandLine)
    {
        RunningProgram program(commandLine, nullptr, errorOutputPath.c_str());
        return program.finish(runEndMs);
    }
    // A C++ runtime ending by itself would have said so on the error output (and on Windows
    // shown a box of its own) before the saver could: the saver's fault handling came first.
    void expectNoRuntimeEnd() const
    {
        std::ifstream file(errorOutputPath);
        std::string errors((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
        EXPECT_EQ(errors.find("terminate called"), std::string::npos) << errors;
    }

    // What every full-screen fault must leave; a plug-in that keeps the desktop's display
    // mode (the Glide card draws into the window) has none to give back.
    void expectFullScreenFaultHandled(const char* plugin, const PlannedFault& fault,
                                      bool switchesDisplayMode)
    {
        storeString("Rasterizer", "Full Screen Rasterizer DLL", plugin);
        plant(fault);
        bool offTheWindowThread = isOffTheWindowThread(faultKindNamed(fault.kind));
        ProgramResult run = runCapturingErrors(saverWith("marvane.scr", "/s0"));
        expectAbnormalEnd(run);
        expectNoRuntimeEnd();
        if (!offTheWindowThread)
            expectMessageAlone(run);
        std::vector<std::string> lines = log();
        EXPECT_TRUE(contains(lines, faultReached)) << joined(lines);
        if (switchesDisplayMode)
            expectDisplayModeBack(lines);
        else
            expectDesktopDisplay();
        expectSaverStateGivenBack(lines);
    }

    std::string logPath;
    std::string errorOutputPath;
    SIZE desktop = {};
    HWND parent = nullptr;
};

class PluginFault : public FaultedRun, public testing::WithParamInterface<PlannedFault>
{
};

TEST_P(PluginFault, EndsTheFullScreenRunWithTheMessageAndTheScreenGivenBack)
{
    expectFullScreenFaultHandled(faultPlugin, GetParam(), true);
}

const PlannedFault pluginFaults[] = {
    {"open", 0, "access violation"},
    {"open", 0, "exception"},
    {"open", 0, "terminate"},
    {"endFrame", 30, "access violation"},
    {"endFrame", 30, "exception"},
    {"endFrame", 30, "terminate"},
    {"createTexture", 2, "access violation"},
    {"createTexture", 2, "exception"},
    {"createTexture", 2, "terminate"},
    {"applyDisplayModeName", 0, "access violation"},
    {"applyDisplayModeName", 0, "exception"},
    {"endFrame", 30, "abort"},
    {"endFrame", 30, "stack overflow"},
    {"endFrame", 30, "division by zero"},
    {"endFrame", 30, "illegal instruction"},
    {"endFrame", 30, "fault on another thread"},
    {"endFrame", 30, "faults on two threads"},
    {"endFrame", 30, "stack overflows on two threads"},
    {"endFrame", 30, "non-continuable notice"},
    {"endFrame", 30, "warning"},
};

INSTANTIATE_TEST_SUITE_P(Faults, PluginFault, testing::ValuesIn(pluginFaults), nameOf);

class Direct3DPluginFault : public FaultedRun, public testing::WithParamInterface<PlannedFault>
{
};

TEST_P(Direct3DPluginFault, EndsTheFullScreenRunWithTheMessageAndTheScreenGivenBack)
{
    expectFullScreenFaultHandled(faultDirect3DPlugin, GetParam(), true);
}

const PlannedFault direct3DPluginFaults[] = {
    {"open", 0, "access violation"},
    {"endFrame", 30, "access violation"},
    {"endFrame", 30, "exception"},
    {"endFrame", 30, "terminate"},
};

INSTANTIATE_TEST_SUITE_P(Faults, Direct3DPluginFault, testing::ValuesIn(direct3DPluginFaults),
                         nameOf);

class GlidePluginFault : public FaultedRun, public testing::WithParamInterface<PlannedFault>
{
};

// The Glide plug-in draws on the stand-in card, whose threads are at work when a frame fails.
TEST_P(GlidePluginFault, EndsTheFullScreenRunWithTheMessageAndTheScreenGivenBack)
{
    expectFullScreenFaultHandled(faultGlidePlugin, GetParam(), false);
}

const PlannedFault glidePluginFaults[] = {
    {"open", 0, "access violation"},
    {"endFrame", 30, "access violation"},
    {"endFrame", 30, "exception"},
    {"endFrame", 30, "terminate"},
};

INSTANTIATE_TEST_SUITE_P(Faults, GlidePluginFault, testing::ValuesIn(glidePluginFaults), nameOf);

class PluginNotice : public FaultedRun, public testing::WithParamInterface<PlannedFault>
{
};

// Drivers and the system raise such exceptions and handle them themselves; a notice that
// nobody handles is only information.
TEST_P(PluginNotice, LeavesTheRunGoingUntilItIsClosed)
{
    plant(GetParam());
    RunningProgram saver(saverWith("marvane.scr", "/s0"));
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForLog(saver, wentOn)) << joined(log());
    EXPECT_FALSE(saver.waitForEnd(stillRunningMs)) << "the notice ended the run";
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult run = saver.finish(runEndMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text;
    expectFullScreenGivenBack();
}

const PlannedFault pluginNotices[] = {
    {"endFrame", 30, "handled access violation"},
    {"endFrame", 30, "notice"},
};

INSTANTIATE_TEST_SUITE_P(Notices, PluginNotice, testing::ValuesIn(pluginNotices), nameOf);

class FaultWhileClosing : public FaultedRun, public testing::WithParamInterface<PlannedFault>
{
};

// The saver is closed as another instance would close it: the fault comes while its window is
// destroyed, or after every window message, with no window procedure on the stack.
TEST_P(FaultWhileClosing, EndsTheRunWithTheMessageAndTheScreenGivenBack)
{
    plant(GetParam());
    RunningProgram saver(saverWith("marvane.scr", "/s0"));
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForLog(saver, frameDrawn)) << joined(log());
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult run = saver.finish(runEndMs);
    expectAbnormalEnd(run);
    expectMessageAlone(run);
    EXPECT_TRUE(contains(log(), faultReached)) << joined(log());
    expectFullScreenGivenBack();
}

const PlannedFault closingFaults[] = {
    {"close", 0, "access violation"},
    {"close", 0, "exception"},
    {"restoreDisplayMode", 0, "access violation"},
    {"restoreDisplayMode", 0, "exception"},
    {"restoreDisplayMode", 0, "stack overflow"},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultWhileClosing, testing::ValuesIn(closingFaults), nameOf);

// Another thread faults while the first fault's message is up: that message stays, the only
// one, for as long as nobody answers it.
TEST_F(FaultedRun, ASecondFaultLeavesTheMessageUpUntilItIsAnswered)
{
    plant({"endFrame", 30, "fault under the message"});
    RunningProgram saver(saverWith("marvane.scr", "/s0"));
    ASSERT_TRUE(logShows(secondFaultReached)) << joined(log());
    HWND message = FindWindowA(messageBoxClass, fatalErrorCaption);
    ASSERT_NE(message, nullptr);
    ProcessOfWindow shown(message);
    EXPECT_FALSE(shown.ended(messageKeptMs)) << "the second fault took the message away";
    ProgramResult run = saver.finish(runEndMs);
    expectAbnormalEnd(run);
    expectMessageAlone(run);
    expectFullScreenGivenBack();
}

// A fault on another thread that holds a lock the first fault's way out needs (the process
// heap's) must not leave the process hanging: the first fault never gets to its message, and
// the later one ends the process in its stead.
TEST_F(FaultedRun, AFaultHoldingALockTheWayOutNeedsStillEndsTheProcess)
{
    plant({"endFrame", 30, "fault holding the heap"});
    ProgramResult run = runProgram(saverWith("marvane.scr", "/s0"), runEndMs);
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished) << "still running after the faults";
    EXPECT_EQ(run.exitCode, abnormalExitCode);
    EXPECT_TRUE(run.messages.empty()) << "the way out did not need the lock: nothing was shown";
}

const PlannedFault frameFault = {"endFrame", 30, "access violation"};

TEST_F(FaultedRun, APasswordChangeEndsWithTheMessageAndTheDisplayModeBack)
{
    plant(frameFault);
    ProgramResult run = runProgram(saverWith("marvane.scr", "/a 0"), runEndMs);
    expectAbnormalEnd(run);
    expectDisplayModeBack(log());
}

TEST_F(FaultedRun, APreviewEndsWithTheMessageAndItsHostWindowLivesOn)
{
    plant(frameFault);
    HWND host = makeParent();
    RunningProgram saver(saverWith("marvane.scr", previewSwitch(host)));
    ASSERT_NE(saver.waitForWindow(previewWindowClass, host), nullptr);
    ProgramResult run = saver.finish(runEndMs);
    expectAbnormalEnd(run);
    EXPECT_TRUE(contains(log(), faultReached)) << joined(log());
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(FindWindowExA(host, nullptr, previewWindowClass, nullptr), nullptr);
}

TEST_F(FaultedRun, ASettingsPreviewEndsWithTheMessageAndTheSettingsProgramLivesOn)
{
    plant(frameFault);
    RunningProgram saver(saverWith("marvane.scr", "/c"));
    ASSERT_TRUE(waitForLog(saver, faultReached)) << joined(log());
    HWND form = FindWindowA(settingsFormClass, nullptr);
    ASSERT_NE(form, nullptr);
    ProcessOfWindow settings(form);
    ProgramResult run = saver.finish(runEndMs);
    expectAbnormalEnd(run);
    EXPECT_FALSE(settings.ended(stillRunningMs)) << "the settings program ended with the saver";
    EXPECT_TRUE(IsWindowVisible(form));
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(settings.ended(runEndMs));
    EXPECT_EQ(settings.exitCode(), 0u);
}

struct SceneFault
{
    const char* variable;
    const char* failure;
};

class FailingScene : public FaultedRun, public testing::WithParamInterface<SceneFault>
{
};

TEST_P(FailingScene, EndsTheRunWithTheMessageAndTheScreenGivenBack)
{
    SetEnvironmentVariableA(GetParam().variable, GetParam().failure);
    ProgramResult run = runCapturingErrors(saverWith("standin_saver.scr", "/s"));
    expectAbnormalEnd(run);
    expectNoRuntimeEnd();
    expectMessageAlone(run);
    expectFullScreenGivenBack();
}

const SceneFault sceneFaults[] = {
    {"MARVANE_SCENE_FAILURE", "exception"},
    {"MARVANE_SCENE_FAILURE", "out of memory"},
    {"MARVANE_SCENE_FAILURE", "access violation"},
    {"MARVANE_SCENE_FAILURE", "terminate"},
    {"MARVANE_SCENE_START_FAILURE", "exception"},
    {"MARVANE_SCENE_START_FAILURE", "access violation"},
};

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingScene, testing::ValuesIn(sceneFaults),
    [](const testing::TestParamInfo<SceneFault>& info) {
        bool inStart = std::string(info.param.variable).find("START") != std::string::npos;
        return caseName(
            (std::string(info.param.failure) + (inStart ? " at start" : " in a frame")).c_str());
    });
} // namespace
