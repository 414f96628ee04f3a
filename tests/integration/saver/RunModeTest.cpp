/*
 * Runs SaverApp from start to end in preview (/p with a window handle) and full-screen (/s) modes
 * and checks what each run leaves behind. SetUp installs a fresh ApplicationObject, sends error
 * boxes to recordMessage and scene creation to makeScene, so every message and scene event lands
 * in the global lastRun. lastRun outlives the scene because RecordedScene's destructor copies its
 * events there. Each test names the rasterizer plugin in the app's settings, may set a failure for
 * the scene's start or frames, runs the saver, then checks the exit code, the event order, the
 * messages, whether the plugin module is still loaded, and the screen-saver-running flag and
 * display size sampled at start and stop. TearDown undoes the hooks in reverse order and removes
 * the parent window and any leftover quit message.
 */
#include "ApplicationObject.h"
#include "ErrorBox.h"
#include "MessagePump.h"
#include "SaverApp.h"
#include "SceneFactory.h"
#include "SettingsRegistry.h"
#include "StandInScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Plugin file names; after a run, GetModuleHandleA on the name returning null shows that the run
// unloaded the module.
constexpr const char* recordingPlugin = "recording_plugin.dll";
constexpr const char* noFreePlugin = "nofree_plugin.dll";
// Caption that every fatal error box in these runs is expected to carry.
constexpr const char* fatalErrorCaption = "Fatal Error";
// Frame count after which the scene ends the run, either by closing its window or by a quit
// request.
constexpr int framesBeforeClosing = 2;
// Set by a test: the scene ends the loop with a quit request instead of closing its window.
bool quitInsteadOfClosing = false;
// Set by a test: how the scene's frames fail, and how its start does.
StandInScene::Failure frameFailure = StandInScene::Failure::none;
StandInScene::Failure startFailure = StandInScene::Failure::none;

// One call to the error box function, with its caption and text as they were passed.
struct Shown
{
    std::string caption;
    std::string text;
};

// What the run modes left behind, kept beyond the life of the scene.
struct RunRecord
{
    std::vector<Shown> messages;
    int scenesMade = 0;
    // Same text that makeScene stores for a null command, so both a scene made with no command and
    // a run that made no scene read "(none)".
    std::string command = "(none)";
    std::vector<std::string> events;
    // The defaults are the opposite of what the tests expect (FALSE at start, TRUE at stop), so an
    // assertion passes only if RecordedScene actually sampled the flag.
    BOOL screenSaverRunningAtStart = FALSE;
    SIZE displayAtStart = {};
    BOOL screenSaverRunningAtStop = TRUE;
    SIZE displayAtStop = {};
};
// Global because the scene and the error box hook have no access to the fixture; it is cleared in
// SetUp and again for each case of a looping test.
RunRecord lastRun;

// Installed as errorBoxFunction: records the box and answers IDOK at once, so no real box blocks
// the run.
int recordMessage(HWND, const char* text, const char* caption, UINT)
{
    lastRun.messages.push_back({caption, text});
    return IDOK;
}

// Size of the current mode of the display the desktop is on; dmSize must be set before the call.
// The result is unchecked, so a failed query returns {0, 0}.
SIZE displaySize()
{
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return {static_cast<LONG>(mode.dmPelsWidth), static_cast<LONG>(mode.dmPelsHeight)};
}

// Samples the flag and the display size on start and stop before delegating, and copies its events
// to lastRun when destroyed, so tests can read them after the run has deleted the scene.
class RecordedScene : public StandInScene
{
  public:
    using StandInScene::StandInScene;
    ~RecordedScene() override { lastRun.events = events; }

    void start(HWND window) override
    {
        // Sampled before the base start, so it shows the state the saver set up before the scene
        // began.
        SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &lastRun.screenSaverRunningAtStart, 0);
        lastRun.displayAtStart = displaySize();
        StandInScene::start(window);
    }
    void stop() override
    {
        // Sampled before the base stop: TheDesktopIsGivenBackBeforeTheSceneStops needs the desktop
        // mode and the cleared flag to be visible here already.
        SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &lastRun.screenSaverRunningAtStop, 0);
        lastRun.displayAtStop = displaySize();
        StandInScene::stop();
    }
};

// Factory registered in SetUp; scenesMade counts its calls, so 0 shows that a run ended before any
// scene was made.
SceneHost* makeScene(RasterizerBase* rasterizer, const char* command)
{
    ++lastRun.scenesMade;
    lastRun.command = command ? command : "(none)";
    auto* scene = new RecordedScene(rasterizer);
    scene->failureInFrame = frameFailure;
    scene->failureInStart = startFailure;
    // Exactly one of the two end styles is set, so each test exercises one way out of the message
    // loop.
    if (quitInsteadOfClosing)
        scene->quitAfterFrames = framesBeforeClosing;
    else
        scene->closeAfterFrames = framesBeforeClosing;
    return scene;
}

// Current value of the system flag, read after a run to check that the saver cleared it.
BOOL screenSaverRunning()
{
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running;
}

class RunModeTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Settings are deleted before and after each test, so each one starts from defaults and
        // leaves nothing behind.
        deleteSettingsTree();
        // The globals persist across tests and must be reset before any scene is made.
        lastRun = {};
        quitInsteadOfClosing = false;
        frameFailure = StandInScene::Failure::none;
        startFailure = StandInScene::Failure::none;
        app = new ApplicationObject;
        // Made current before any SaverApp is built, so the run reads the settings the test writes
        // into app.
        ApplicationObject::current = app;
        errorBoxFunction = recordMessage;
        setSceneFactory(makeScene);
    }
    void TearDown() override
    {
        // Hooks are removed in reverse order of installation, before app is deleted.
        setSceneFactory(nullptr);
        errorBoxFunction = systemErrorBox;
        ApplicationObject::current = nullptr;
        delete app;
        // A test that destroys its parent itself sets parent to null, so the window is not
        // destroyed twice.
        if (parent)
            DestroyWindow(parent);
        // Removes any quit message left in the thread's queue, so it cannot end a later test's
        // message loop.
        takeQuitMessage();
        deleteSettingsTree();
    }

    // Runs the saver with the command line to its end; returns its exit code.
    int runSaver(std::string commandLine)
    {
        // Bounds the run to 10 seconds; fired() tells whether the watchdog had to end it.
        QuitWatchdog watchdog(10000);
        // SaverApp gets a writable pointer into commandLine, which outlives it because the saver
        // is deleted before this returns.
        auto* saver = new SaverApp(GetModuleHandleA(nullptr), commandLine.data());
        int exitCode = saver->run();
        delete saver;
        EXPECT_FALSE(watchdog.fired()) << "the run did not end by itself";
        return exitCode;
    }
    // Builds the preview command with the handle in decimal; for example a handle of 0x1A2 gives
    // "/p 418".
    std::string previewOf(HWND window)
    {
        char line[64];
        std::snprintf(line, sizeof line, "/p %d",
                      static_cast<int>(reinterpret_cast<INT_PTR>(window)));
        return line;
    }
    // A visible popup of the system's STATIC class acts as the preview parent; keeping it in
    // parent lets TearDown destroy it.
    HWND makeParent()
    {
        parent = CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return parent;
    }
    // Writes the name into the display-properties rasterizer setting, which the preview runs load;
    // snprintf truncates to the buffer and always terminates it.
    void usePreviewPlugin(const char* name)
    {
        std::snprintf(app->rasterizer->displayPropertiesRasterizerDll,
                      sizeof app->rasterizer->displayPropertiesRasterizerDll, "%s", name);
    }

    ApplicationObject* app = nullptr;
    HWND parent = nullptr;
    // Expected events of a scene that started, drew and stopped.
    const std::vector<std::string> wholeRun{"start", "frame", "stop"};
};
} // namespace

TEST_F(RunModeTest, PreviewRunsTheSceneInTheParentUntilItClosesAndFreesThePlugin)
{
    usePreviewPlugin(recordingPlugin);
    EXPECT_EQ(runSaver(previewOf(makeParent())), 0);
    EXPECT_EQ(lastRun.events, wholeRun);
    // "(none)" together with a whole run of events shows that the preview scene was made with a
    // null command.
    EXPECT_EQ(lastRun.command, "(none)");
    EXPECT_TRUE(lastRun.messages.empty());
    EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr);
}

TEST_F(RunModeTest, PreviewInANonWindowEndsFatallyWithoutStartingTheScene)
{
    usePreviewPlugin(recordingPlugin);
    // The handle is destroyed before the run, so the preview command names no window; parent is
    // cleared so TearDown skips it.
    HWND gone = makeParent();
    DestroyWindow(gone);
    parent = nullptr;
    EXPECT_NE(runSaver(previewOf(gone)), 0);
    ASSERT_EQ(lastRun.messages.size(), 1u);
    EXPECT_EQ(lastRun.messages[0].caption, fatalErrorCaption);
    EXPECT_EQ(lastRun.messages[0].text, "Cannot create main window!");
    // No events: the scene never started, yet the plugin must still be unloaded.
    EXPECT_TRUE(lastRun.events.empty());
    EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr);
}

TEST_F(RunModeTest, MissingPluginIsReportedByNameAndEndsTheRunFatally)
{
    struct MissingCase
    {
        const char* name;
        const char* text;
    };
    // The empty name shows as "()" in the text; each text ends with a newline.
    const MissingCase cases[] = {
        {"", "Could not load rasterizer:()\nRe-install or reconfigure Marvane\n"},
        {"mv_none_rast.dll",
         "Could not load rasterizer:(mv_none_rast.dll)\nRe-install or reconfigure Marvane\n"},
    };
    for (const MissingCase& c : cases) {
        // Each case starts from an empty record and gets its own parent window, destroyed at the
        // end of the iteration because makeParent overwrites parent.
        lastRun = {};
        usePreviewPlugin(c.name);
        EXPECT_NE(runSaver(previewOf(makeParent())), 0);
        ASSERT_EQ(lastRun.messages.size(), 1u);
        EXPECT_EQ(lastRun.messages[0].caption, fatalErrorCaption);
        EXPECT_EQ(lastRun.messages[0].text, c.text);
        // No scene is made when the plugin cannot load.
        EXPECT_EQ(lastRun.scenesMade, 0);
        DestroyWindow(parent);
        parent = nullptr;
    }
}

TEST_F(RunModeTest, PluginWithoutFreeRasterizerIsReportedAtTheEnd)
{
    usePreviewPlugin(noFreePlugin);
    EXPECT_NE(runSaver(previewOf(makeParent())), 0);
    // The scene runs whole; the failure is found only when the plugin is released at the end, and
    // its message differs from the one for a plugin that cannot load.
    EXPECT_EQ(lastRun.events, wholeRun);
    ASSERT_EQ(lastRun.messages.size(), 1u);
    EXPECT_EQ(lastRun.messages[0].caption, fatalErrorCaption);
    EXPECT_EQ(lastRun.messages[0].text, "Could not load rasterizer:(nofree_plugin.dll)\n"
                                        "Re-install or re-configure Marvane rasterizers\n");
}

TEST_F(RunModeTest, FullScreenTellsWindowsASaverRunsForExactlyTheRun)
{
    // Full-screen runs read fullScreenRasterizerDll rather than the display-properties setting.
    std::snprintf(app->rasterizer->fullScreenRasterizerDll,
                  sizeof app->rasterizer->fullScreenRasterizerDll, "%s", recordingPlugin);
    EXPECT_EQ(runSaver("/s"), 0);
    EXPECT_EQ(lastRun.events, wholeRun);
    EXPECT_EQ(lastRun.command, "/s");
    EXPECT_TRUE(lastRun.screenSaverRunningAtStart);
    // Set while the scene ran and cleared once the run returned.
    EXPECT_FALSE(screenSaverRunning());
    EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr);
}

// The scene's stop may wait on a device (the music's): the desktop has its display mode back,
// and Windows knows the saver has ended, before it starts.
TEST_F(RunModeTest, TheDesktopIsGivenBackBeforeTheSceneStops)
{
    std::snprintf(app->rasterizer->fullScreenRasterizerDll,
                  sizeof app->rasterizer->fullScreenRasterizerDll, "%s", recordingPlugin);
    // Asking for 640 x 480 makes the change of mode visible: the width at start is 640, and at
    // stop it is the desktop's again.
    std::snprintf(app->display->mode, sizeof app->display->mode, "640 x 480 x 16");
    const SIZE desktop = displaySize();
    EXPECT_EQ(runSaver("/s"), 0);
    EXPECT_EQ(lastRun.events, wholeRun);
    EXPECT_EQ(lastRun.displayAtStart.cx, 640);
    EXPECT_TRUE(lastRun.screenSaverRunningAtStart);
    EXPECT_EQ(lastRun.displayAtStop.cx, desktop.cx);
    EXPECT_EQ(lastRun.displayAtStop.cy, desktop.cy);
    EXPECT_FALSE(lastRun.screenSaverRunningAtStop);
}

TEST_F(RunModeTest, RunEndedByAQuitRequestStillClosesTheWindowAndStopsTheScene)
{
    quitInsteadOfClosing = true;
    std::snprintf(app->rasterizer->fullScreenRasterizerDll,
                  sizeof app->rasterizer->fullScreenRasterizerDll, "%s", recordingPlugin);
    EXPECT_EQ(runSaver("/s"), 0);
    EXPECT_EQ(lastRun.events, wholeRun);
    // No window of the saver class survives, and no quit message is left in the queue.
    EXPECT_EQ(FindWindowA("WindowsScreenSaverClass", nullptr), nullptr);
    EXPECT_FALSE(takeQuitMessage());
}

// caught holds the same text that the test's handlers write, so it can be compared with them
// directly.
struct FailureCase
{
    const char* name;
    StandInScene::Failure failure;
    const char* caught;
};

TEST_F(RunModeTest, AFailingSceneEndsTheRunByItsExceptionOnlyAfterEverythingIsGivenBack)
{
    const FailureCase cases[] = {
        {"exception", StandInScene::Failure::exception, "runtime_error"},
        {"out of memory", StandInScene::Failure::outOfMemory, "bad_alloc"},
    };
    std::snprintf(app->rasterizer->fullScreenRasterizerDll,
                  sizeof app->rasterizer->fullScreenRasterizerDll, "%s", recordingPlugin);
    std::snprintf(app->display->mode, sizeof app->display->mode, "640 x 480 x 16");
    const SIZE desktop = displaySize();
    // Each case resets the record and sets the frame failure that makeScene passes to the new
    // scene.
    for (const FailureCase& c : cases) {
        lastRun = {};
        frameFailure = c.failure;
        std::string caught = "nothing";
        std::string commandLine = "/s";
        {
            QuitWatchdog watchdog(10000);
            SaverApp saver(GetModuleHandleA(nullptr), commandLine.data());
            // Each handler writes its own text, so a wrong exception type, or none at all, fails
            // the comparison with c.caught.
            try {
                saver.run();
            } catch (const std::bad_alloc&) {
                caught = "bad_alloc";
            } catch (const std::runtime_error&) {
                caught = "runtime_error";
            }
            EXPECT_FALSE(watchdog.fired()) << c.name;
            EXPECT_EQ(caught, c.caught) << c.name;
            EXPECT_EQ(lastRun.events, wholeRun) << c.name;
            EXPECT_TRUE(lastRun.screenSaverRunningAtStart) << c.name;
            EXPECT_EQ(lastRun.displayAtStart.cx, 640) << c.name;
            EXPECT_FALSE(screenSaverRunning()) << c.name;
            EXPECT_EQ(FindWindowA("WindowsScreenSaverClass", nullptr), nullptr) << c.name;
            EXPECT_EQ(displaySize().cx, desktop.cx) << c.name;
            EXPECT_EQ(displaySize().cy, desktop.cy) << c.name;
            EXPECT_FALSE(takeQuitMessage()) << c.name;
            // The exception ends the run without any error box.
            EXPECT_TRUE(lastRun.messages.empty()) << c.name;
        }
        EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr) << c.name;
    }
}

TEST_F(RunModeTest, AFailingPreviewSceneStopsAndFreesThePluginBeforeTheRunEnds)
{
    // The frames throw a runtime_error that run() lets through to the test.
    frameFailure = StandInScene::Failure::exception;
    usePreviewPlugin(recordingPlugin);
    std::string commandLine = previewOf(makeParent());
    bool threw = false;
    {
        SaverApp saver(GetModuleHandleA(nullptr), commandLine.data());
        try {
            saver.run();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(lastRun.events, wholeRun);
        // While SaverApp still exists, no preview child window is left in the parent.
        EXPECT_EQ(FindWindowExA(parent, nullptr, "ScreenSaverPreview", nullptr), nullptr);
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr);
}

TEST_F(RunModeTest, ASceneWhoseStartFailsIsStoppedBeforeItsPluginIsFreed)
{
    // Only the start throws, so the expected events lack "frame".
    startFailure = StandInScene::Failure::exception;
    std::snprintf(app->rasterizer->fullScreenRasterizerDll,
                  sizeof app->rasterizer->fullScreenRasterizerDll, "%s", recordingPlugin);
    std::string commandLine = "/s";
    bool threw = false;
    {
        QuitWatchdog watchdog(10000);
        SaverApp saver(GetModuleHandleA(nullptr), commandLine.data());
        try {
            saver.run();
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_FALSE(watchdog.fired());
        // The stand-in's stop closes the rasterizer its start opened.
        EXPECT_EQ(lastRun.events, (std::vector<std::string>{"start", "stop"}));
        EXPECT_FALSE(screenSaverRunning());
        EXPECT_EQ(FindWindowA("WindowsScreenSaverClass", nullptr), nullptr);
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(GetModuleHandleA(recordingPlugin), nullptr);
}
