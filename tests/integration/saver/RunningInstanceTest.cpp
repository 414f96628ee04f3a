/*
 * Tests how SaverApp finds another running instance and what it does about it. Windows of this
 * process play the other instance: an answeringProc window answers WM_USER 6401 with other.reply
 * and records WM_CLOSE; a WindowsScreenSaverClass window is found by its class; StartingInstance
 * runs a window on its own thread that goes only three seconds after a close request.
 * storeSceneWindow writes the handle under "Global"/"HWND", where the lookup reads it.
 * RecordingSaverApp overrides the three mode runners, so run() shows which mode it picked without
 * running a scene.
 */
#include "RunningInstance.h"
#include "ApplicationObject.h"
#include "SaverApp.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Classes registered by SetUp; the second is the class the saver's own window uses.
constexpr const char* answeringClass = "MarvaneTestAnsweringWindow";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";

// What the stand-in for a running instance answers, and what it was asked.
struct OtherInstance
{
    // Returned to every WM_USER 6401 query.
    LRESULT reply = 0;
    int queries = 0;
    // Parameters of the last WM_CLOSE; the tests expect 291 in both.
    WPARAM closeW = 0;
    LPARAM closeL = 0;
    int closes = 0;
} other;

// Counts queries and closes; WM_CLOSE returns 0 without default processing, so the window stays
// open and closes can be counted on a live window.
LRESULT CALLBACK answeringProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_USER && w == 6401) {
        ++other.queries;
        return other.reply;
    }
    if (message == WM_CLOSE) {
        ++other.closes;
        other.closeW = w;
        other.closeL = l;
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

// Both classes share answeringProc. Registering a name that already exists fails and the result is
// ignored, so SetUp can call this before every test.
void registerClass(const char* name)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = answeringProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

constexpr const char* startingClass = "MarvaneTestStartingInstance";
// Longer than the grace a new saver gives the running one to close.
constexpr UINT boxAnsweredMs = 3000;
// Timer id, also posted by ~StartingInstance to make the window go at once.
constexpr UINT boxTimer = 1;

// A full-screen saver still starting: not on top of the screen, and gone only a while after a
// close request, once its box is answered.
LRESULT CALLBACK startingProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_USER:
        // Answers the query as a window in saver mode does.
        return w == 6401 ? 6402 : 0;
    case WM_CLOSE:
        // The close only arms the timer; the window stays until the timer fires.
        SetTimer(window, boxTimer, boxAnsweredMs, nullptr);
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Ends the thread's message loop.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, w, l);
    }
}

// The running instance on a thread of its own, as another program's window.
class StartingInstance
{
  public:
    // Uses a manual-reset event, and waits up to 10 s until the thread has created the window, so
    // window is set before the test reads it.
    StartingInstance()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = startingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = startingClass;
        RegisterClassA(&wc);
        created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(created, 10000);
    }
    // If the window still exists, a posted WM_TIMER destroys it and ends its thread's loop; the
    // class is unregistered only after that thread has ended, because the window has to be gone
    // first.
    ~StartingInstance()
    {
        if (IsWindow(window))
            PostMessageA(window, WM_TIMER, boxTimer, 0);
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        CloseHandle(created);
        UnregisterClassA(startingClass, GetModuleHandleA(nullptr));
    }
    StartingInstance(const StartingInstance&) = delete;
    StartingInstance& operator=(const StartingInstance&) = delete;

    HWND window = nullptr;

  private:
    // The window belongs to this thread, so messages sent to it from the test thread wait until
    // this loop dispatches them. The loop ends on WM_QUIT or a GetMessageA error; if creation
    // failed, it returns at once.
    static DWORD WINAPI run(void* context)
    {
        auto* self = static_cast<StartingInstance*>(context);
        self->window = CreateWindowA(startingClass, "starting instance", WS_POPUP, 0, 0, 10, 10,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetEvent(self->created);
        MSG message;
        while (self->window && GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        return 0;
    }

    HANDLE created = nullptr;
    HANDLE thread = nullptr;
};

// Records which mode ran instead of running it.
class RecordingSaverApp : public SaverApp
{
  public:
    using SaverApp::SaverApp;
    // Each override appends, so an empty ran means no mode ran and a second run of a mode would
    // show twice.
    void runSaver() override { ran += "saver;"; }
    void runPreview() override { ran += "preview;"; }
    void runSettingsPreview() override { ran += "settings;"; }
    std::string ran;
};

class RunningInstance : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        registerClass(answeringClass);
        registerClass(saverWindowClass);
        // Resets the counters and the reply left by the previous test.
        other = OtherInstance{};
        app = new ApplicationObject;
        ApplicationObject::current = app;
    }
    void TearDown() override
    {
        if (window)
            DestroyWindow(window);
        delete app;
        ApplicationObject::current = nullptr;
        deleteSettingsTree();
    }

    HWND makeWindow(const char* className)
    {
        window = CreateWindowA(className, "other instance", WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        return window;
    }

    // The handle is stored truncated to a DWORD under Global/HWND.
    void storeSceneWindow(HWND handle)
    {
        storeDword("Global", "HWND", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(handle)));
    }

    HWND window = nullptr;
    ApplicationObject* app = nullptr;
};
} // namespace

TEST_F(RunningInstance, NoneRunningRepliesZero)
{
    // Only the reply is checked here; found starts non-null.
    HWND found = reinterpret_cast<HWND>(1);
    EXPECT_EQ(findRunningInstance(found), 0);
}

TEST_F(RunningInstance, StoredHandleThatIsNoWindowRepliesZero)
{
    // A handle value that is expected to name no window.
    storeSceneWindow(reinterpret_cast<HWND>(0x7ff0));
    HWND found = nullptr;
    EXPECT_EQ(findRunningInstance(found), 0);
}

TEST_F(RunningInstance, FullScreenWindowFoundByClassCountsAs6403)
{
    HWND saver = makeWindow(saverWindowClass);
    ASSERT_NE(saver, nullptr);
    HWND found = nullptr;
    // A window found by its class counts as 6403 and is never asked.
    EXPECT_EQ(findRunningInstance(found), 6403);
    EXPECT_EQ(found, saver);
    EXPECT_EQ(other.queries, 0);
}

TEST_F(RunningInstance, StoredWindowIsAskedAndItsReplyReturned)
{
    HWND scene = makeWindow(answeringClass);
    ASSERT_NE(scene, nullptr);
    storeSceneWindow(scene);
    // Every reply, including 0, is passed through unchanged, and each pass asks once: 4 queries in
    // all.
    for (LRESULT reply : {6402, 6403, 6405, 0}) {
        other.reply = reply;
        HWND found = nullptr;
        EXPECT_EQ(findRunningInstance(found), reply);
        EXPECT_EQ(found, scene);
    }
    EXPECT_EQ(other.queries, 4);
}

TEST_F(RunningInstance, NewSaverOrPasswordChangeClosesTheRunningOneAndGoesOn)
{
    // A full-screen saver that is not starting stays on top of the screen.
    HWND running = makeWindow(answeringClass);
    SetWindowPos(running, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    storeSceneWindow(running);
    other.reply = 6402;
    // Both "/s" and "/a 77" send one close with 291/291 and then run in saver mode.
    for (std::string line : {"/s", "/a 77"}) {
        other.closes = 0;
        RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
        DWORD start = GetTickCount();
        EXPECT_EQ(saver.run(), 0) << line;
        // answeringProc ignores the close, so run() returns only after a timed wait of at least
        // about 1.4 s; the unsigned tick difference survives a wrap.
        EXPECT_GE(GetTickCount() - start, 1400u) << "waits for the other instance to close";
        EXPECT_EQ(other.closes, 1) << line;
        EXPECT_EQ(other.closeW, 291u) << line;
        EXPECT_EQ(other.closeL, 291) << line;
        EXPECT_EQ(saver.ran, "saver;") << line;
    }
}

// A saver still starting has left the top of the screen to a box that the person must answer
// before it can close: the new saver shows only once it has gone, and does not cover that box.
TEST_F(RunningInstance, NewSaverWaitsForARunningOneThatIsStillStartingToGo)
{
    StartingInstance starting;
    ASSERT_NE(starting.window, nullptr);
    storeSceneWindow(starting.window);
    std::string line = "/s";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    EXPECT_EQ(saver.run(), 0);
    // The starting window goes about 3 s after the close, which is after the grace, so run() must
    // have waited for the window itself.
    EXPECT_FALSE(IsWindow(starting.window));
    EXPECT_EQ(saver.ran, "saver;");
}

TEST_F(RunningInstance, NewPreviewBringsTheRunningOneToFrontAndEnds)
{
    storeSceneWindow(makeWindow(answeringClass));
    // The running window was created hidden; its being visible afterwards shows that it was
    // brought to the front.
    other.reply = 6403;
    std::string line = "/p 1234";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    EXPECT_EQ(saver.run(), 0);
    EXPECT_EQ(other.closes, 0);
    EXPECT_EQ(saver.ran, "");
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(RunningInstance, PasswordChangeRunningEndsEveryNewInstance)
{
    storeSceneWindow(makeWindow(answeringClass));
    // With a password change running, neither "/s" nor "/p 12" runs a mode, and nothing is closed.
    other.reply = 6405;
    for (std::string line : {"/s", "/p 12"}) {
        RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
        saver.run();
        EXPECT_EQ(saver.ran, "") << line;
    }
    EXPECT_EQ(other.closes, 0);
}

TEST_F(RunningInstance, UnknownReplyIsNoRunningInstance)
{
    storeSceneWindow(makeWindow(answeringClass));
    // 6404 matches no known answer, so the preview runs as if no instance were found.
    other.reply = 6404;
    std::string line = "/p 12";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    EXPECT_EQ(saver.ran, "preview;");
}

TEST_F(RunningInstance, FullScreenRunSetsScreenSaverRunningOnlyDuringTheRun)
{
    struct ObservingSaverApp : SaverApp
    {
        using SaverApp::SaverApp;
        void runSaver() override
        {
            // Samples the flag from inside the mode, while the run is still going.
            SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &runningDuring, 0);
        }
        BOOL runningDuring = FALSE;
    };
    std::string line = "/s";
    ObservingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    BOOL runningAfter = TRUE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &runningAfter, 0);
    EXPECT_TRUE(saver.runningDuring);
    EXPECT_FALSE(runningAfter);
}

TEST_F(RunningInstance, PasswordChangeWithOwnPasswordRunsTheSaverInThatMode)
{
    // With no other instance and the default scheme, the password-change command runs saver mode
    // with the passwordChangeMode flag set.
    std::string line = "/a 77";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    EXPECT_EQ(saver.ran, "saver;");
    EXPECT_TRUE(app->passwordChangeMode);
}

TEST_F(RunningInstance, PasswordChangeWithAnUnknownSchemeDoesNothing)
{
    // A scheme number these settings do not accept.
    app->global->passwordProtectionScheme = 5;
    std::string line = "/a 77";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    EXPECT_EQ(saver.ran, "");
}
