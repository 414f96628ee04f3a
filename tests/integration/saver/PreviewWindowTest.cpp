/*
 * Tests drive a PreviewWindow made as a child of a probe parent window in this thread, with a
 * StandInScene that records its start, frames, resizes and stop over a RecordingRasterizer. SetUp
 * makes the fixture's ApplicationObject current in preview mode. It also registers the parent
 * class, whose procedure records WM_COPYDATA replies into the shared `received`. TearDown destroys
 * whatever windows are left and unregisters the class. Many tests hook scene.whileStarting to act
 * from inside the scene's start, which the preview's first paint triggers, and check what the
 * preview does with closes, destroys, resizes, boxes and clicks meanwhile. Parameterized suites
 * repeat those checks over tables of ends, parent sizes and mouse buttons.
 */
#include "PreviewWindow.h"
#include "ApplicationObject.h"
#include "CaseName.h"
#include "CountingPlayer.h"
#include "MessageLoop.h"
#include "MessagePump.h"
#include "RecordingRasterizer.h"
#include "StandInScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// The class name the preview's handle is expected to report through GetClassNameA.
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* parentClass = "PreviewParentProbe";
// Popups of this class stand for boxes shown by the start; popups of any other class stand for
// ordinary windows.
constexpr const char* boxClass = "#32770";

// What the parent window received as WM_COPYDATA.
struct CopyDataProbe
{
    // The wParam of the last WM_COPYDATA, which tests compare with the query code they sent, such
    // as 0x9900 or 0x9901.
    WPARAM code = 0;
    // Written only when the payload is exactly one DWORD; otherwise it keeps its earlier value,
    // which is zero after SetUp.
    DWORD value = 0;
    // Counts every WM_COPYDATA since SetUp, so a test can tell that exactly one reply arrived.
    int count = 0;
};
// Global because the window procedure has no other way to reach the fixture; SetUp clears it so
// nothing carries over between tests.
CopyDataProbe received;

LRESULT CALLBACK parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        received.code = wParam;
        // A payload of any other size still counts but leaves value as it was.
        if (data->cbData == sizeof(DWORD))
            received.value = *static_cast<const DWORD*>(data->lpData);
        ++received.count;
        // Returning TRUE tells the sender that the data was accepted.
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool topmost(HWND window)
{
    // Checks the extended style for WS_EX_TOPMOST, which is how the box tests tell whether a popup
    // was lifted above other windows.
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool quitWaiting()
{
    MSG message;
    // PM_NOREMOVE with a WM_QUIT-only filter just looks, leaving the quit message queued for
    // whoever runs the loop later.
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// How a preview's window goes while its scene starts.
struct EndDuringStartCase
{
    const char* name;
    // Called from inside the scene's start with the preview and parent handles; each table entry
    // ends the preview a different way.
    void (*end)(HWND preview, HWND parent);
};

const EndDuringStartCase endDuringStartCases[] = {
    {"closed", [](HWND preview, HWND) { PostMessageA(preview, WM_CLOSE, 0, 0); }},
    {"destroyed with its parent", [](HWND, HWND parent) { DestroyWindow(parent); }},
    // As the settings program does when it closes.
    {"closed, then destroyed with its parent",
     [](HWND preview, HWND parent) {
         // Sent rather than posted, so the close is fully handled before the parent is destroyed.
         SendMessageA(preview, WM_CLOSE, 291, 291);
         DestroyWindow(parent);
     }},
};

SIZE windowSize(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    // Outer size of the window; the borderless popup parent has the same outer and client size,
    // 200x150.
    return {area.right - area.left, area.bottom - area.top};
}

class PreviewWindowTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // Made current before any window exists; the run-mode replies tested below follow this
        // object's flags.
        ApplicationObject::current = &app;
        app.previewMode = true;
        WNDCLASSA probe = {};
        probe.lpfnWndProc = parentProcedure;
        probe.hInstance = GetModuleHandleA(nullptr);
        probe.lpszClassName = parentClass;
        // Registered in each test; TearDown unregisters it once the windows are gone, so the next
        // SetUp can register it again.
        RegisterClassA(&probe);
        // Borderless at 10,10 and 200x150, which is the area the preview is expected to cover.
        parent = CreateWindowExA(0, parentClass, "parent", WS_POPUP | WS_VISIBLE, 10, 10, 200, 150,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_NE(parent, nullptr);
        received = {};
    }
    void TearDown() override
    {
        // The popups have no parent or owner, so nothing else destroys them.
        for (HWND popup : popups)
            DestroyWindow(popup);
        // Several tests destroy the parent themselves; IsWindow keeps TearDown from destroying a
        // stale handle.
        if (IsWindow(parent))
            DestroyWindow(parent);
        // By now the preview's handle has gone with its parent; only the object itself is released
        // here.
        window.reset();
        // A preview destroyed with its parent can leave a quit message queued, as the
        // failing-start test shows; taking it here keeps it from ending a later test's loop.
        takeQuitMessage();
        // Done last, because a class cannot be unregistered while windows of it still exist.
        UnregisterClassA(parentClass, GetModuleHandleA(nullptr));
        ApplicationObject::current = nullptr;
    }

    HWND open()
    {
        // Made over the fixture's scene without painting, so the scene is not started until a test
        // calls repaint.
        window = std::make_unique<PreviewWindow>(GetModuleHandleA(nullptr), parent, &scene);
        return window->handle();
    }
    // A window that shows and takes the activation, as a box does; gone with the test.
    HWND showPopup(const char* className)
    {
        // No parent and WS_VISIBLE, so the popup shows at 0,0 and takes the activation as it is
        // created.
        HWND popup = CreateWindowExA(0, className, "popup", WS_POPUP | WS_VISIBLE, 0, 0, 80, 30,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        popups.push_back(popup);
        return popup;
    }

    ApplicationObject app;
    RecordingRasterizer rasterizer;
    // Declared after rasterizer because it is built with its address and members are initialized
    // in declaration order. window is declared later, so it is destroyed before the scene.
    StandInScene scene{&rasterizer};
    HWND parent = nullptr;
    std::unique_ptr<PreviewWindow> window;
    std::vector<HWND> popups;
};

class PreviewWindowEndDuringStart : public PreviewWindowTest,
                                    public testing::WithParamInterface<EndDuringStartCase>
{
};

// The parent's new size while the scene starts (it was 200x150), and what the preview becomes.
struct ParentResizeCase
{
    const char* name;
    SIZE parentSize;
    SIZE previewSize;
    const char* resize;
};

// The 153 width is rounded down to the even 152 while the height of 150 stays; a change to the
// height alone needs no rounding.
const ParentResizeCase parentResizeCases[] = {
    {"odd width only", {153, 150}, {152, 150}, "resize 152x150"},
    {"height only", {200, 90}, {200, 90}, "resize 200x90"},
};

class PreviewWindowParentResizedDuringStart : public PreviewWindowTest,
                                              public testing::WithParamInterface<ParentResizeCase>
{
};

// A person's click on the preview, by the button it is made with.
struct ClickCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
};

// Each wParam carries the MK_ flag that Windows sets for a press of that button.
const ClickCase clickCases[] = {
    {"left button", WM_LBUTTONDOWN, MK_LBUTTON},
    {"right button", WM_RBUTTONDOWN, MK_RBUTTON},
    {"middle button", WM_MBUTTONDOWN, MK_MBUTTON},
};

class PreviewWindowClick : public PreviewWindowTest, public testing::WithParamInterface<ClickCase>
{
  protected:
    // A click on the preview, which brought its parent to the front first; the window then
    // active.
    HWND activeAfterClick(HWND preview)
    {
        // The parent is made active first, so whatever is active afterwards is what the preview's
        // handling of the click left.
        SetActiveWindow(parent);
        // Sent rather than posted, so the preview has finished handling the click before
        // GetActiveWindow runs.
        SendMessageA(preview, GetParam().message, GetParam().wParam, 0);
        return GetActiveWindow();
    }
};
} // namespace

TEST_F(PreviewWindowTest, IsAChildOfThePreviewClassCoveringItsParent)
{
    HWND handle = open();
    ASSERT_NE(handle, nullptr);
    char className[64] = {};
    GetClassNameA(handle, className, sizeof className);
    EXPECT_STREQ(className, previewWindowClass);
    EXPECT_EQ(GetParent(handle), parent);
    EXPECT_TRUE(GetWindowLongA(handle, GWL_STYLE) & WS_CHILD);
    // The preview's size matches the parent's 200x150 from the moment it is made.
    EXPECT_EQ(windowSize(handle).cx, 200);
    EXPECT_EQ(windowSize(handle).cy, 150);
}

TEST_F(PreviewWindowTest, FirstPaintStartsTheSceneAndDrawsAFrame)
{
    HWND handle = open();
    // The first paint is what starts the scene; with no paint nothing starts, as
    // ResizeBeforeTheFirstPaintIsLeftAlone shows.
    repaint(handle);
    EXPECT_EQ(scene.startedWindow, handle);
    EXPECT_EQ(scene.frames, 1);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "frame"}));
}

TEST_F(PreviewWindowTest, ResizeToAnOddWidthKeepsTheWidthEven)
{
    HWND handle = open();
    repaint(handle);
    // Asked for a width of 153, the preview takes 152 and passes the new size on to the scene.
    MoveWindow(handle, 0, 0, 153, 90, TRUE);
    EXPECT_EQ(windowSize(handle).cx, 152);
    EXPECT_EQ(windowSize(handle).cy, 90);
    EXPECT_EQ(scene.events.back(), "resize 152x90");
}

// Whatever moved it, a size change puts the preview back in its parent's top-left corner.
TEST_F(PreviewWindowTest, ResizeKeepsThePreviewInItsParentsCorner)
{
    HWND handle = open();
    repaint(handle);
    // Both the position and the size change; the preview keeps the new size of 120x90 but returns
    // to 0,0 in its parent.
    MoveWindow(handle, 5, 7, 120, 90, TRUE);
    POINT corner = {};
    // Maps the preview's client origin into the parent's client coordinates; 0,0 means the preview
    // sits in the parent's corner.
    MapWindowPoints(handle, parent, &corner, 1);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    EXPECT_EQ(windowSize(handle).cx, 120);
}

TEST_F(PreviewWindowTest, ResizeBeforeTheFirstPaintIsLeftAlone)
{
    HWND handle = open();
    // The scene is not started yet, so the odd width of 153 is kept and the scene gets no resize
    // event.
    MoveWindow(handle, 0, 0, 153, 90, TRUE);
    EXPECT_EQ(windowSize(handle).cx, 153);
    EXPECT_TRUE(scene.events.empty());
}

// A box or a wait inside the start serves the window's first paint, which is still pending,
// and the size changes waiting.
TEST_F(PreviewWindowTest, WhileTheSceneStartsItsPaintsDrawNothingAndSizeChangesAreLeft)
{
    int framesWhileStarting = -1;
    bool validatedWhileStarting = false;
    // Runs inside the scene's start, which the first paint is still in the middle of.
    scene.whileStarting = [&](HWND starting) {
        MoveWindow(starting, 0, 0, 153, 90, TRUE);
        // Lets the pending paint and size change reach the preview while the start is still
        // running.
        serveWaitingMessages();
        framesWhileStarting = scene.frames;
        // GetUpdateRect returns zero when nothing is waiting to be painted, so true here means the
        // preview validated the paint without drawing.
        validatedWhileStarting = !GetUpdateRect(starting, nullptr, FALSE);
    };
    HWND handle = open();
    repaint(handle);
    EXPECT_FALSE(Window::takeHandlerFailure());
    EXPECT_EQ(framesWhileStarting, 0);
    // Validated, so the box's loop does not spin on paints.
    EXPECT_TRUE(validatedWhileStarting);
    // The 153 width set during the start is kept, not rounded.
    EXPECT_EQ(windowSize(handle).cx, 153);
    // The paint that started the scene draws its first frame once the start is done.
    EXPECT_EQ(scene.frames, 1);
    // The rasterizer's first recorded call is its open(), with no call ahead of it.
    EXPECT_EQ(rasterizer.describeCalls().front(), "open()");
}

// Its size changes were left alone meanwhile: once the scene runs, the preview covers the
// parent again, with its width kept even.
TEST_P(PreviewWindowParentResizedDuringStart, IsCaughtUpWithOnceTheSceneRuns)
{
    const ParentResizeCase& c = GetParam();
    scene.whileStarting = [&](HWND) {
        // The parent changes size while the start runs; the preview is caught up only once the
        // start has returned.
        MoveWindow(parent, 10, 10, c.parentSize.cx, c.parentSize.cy, TRUE);
        serveWaitingMessages();
    };
    HWND handle = open();
    repaint(handle);
    EXPECT_EQ(windowSize(handle).cx, c.previewSize.cx);
    EXPECT_EQ(windowSize(handle).cy, c.previewSize.cy);
    // At least "start", the catch-up resize and the first frame.
    ASSERT_GE(scene.events.size(), 3u);
    // The catch-up resize comes right after "start"; a 153x150 parent, for example, gives "resize
    // 152x150".
    EXPECT_EQ(scene.events[1], c.resize);
    EXPECT_EQ(scene.events.back(), "frame");
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreviewWindowParentResizedDuringStart,
                         testing::ValuesIn(parentResizeCases),
                         [](const testing::TestParamInfo<ParentResizeCase>& info) {
                             return caseName(info.param.name);
                         });

// Nothing that comes up meanwhile (the settings program's form showing) covers a box of the
// start; other windows, and boxes shown later, keep their places.
TEST_F(PreviewWindowTest, ABoxShownByTheStartComesUpAboveEveryWindow)
{
    bool boxOnTop = false;
    bool otherWindowOnTop = true;
    scene.whileStarting = [&](HWND) {
        // A box shown during the start is expected to be topmost.
        boxOnTop = topmost(showPopup(boxClass));
        // A STATIC popup shown during the same start is not made topmost.
        otherWindowOnTop = topmost(showPopup("STATIC"));
    };
    repaint(open());
    EXPECT_TRUE(boxOnTop);
    EXPECT_FALSE(otherWindowOnTop);
    // Once the start has returned, a newly shown box is not made topmost.
    EXPECT_FALSE(topmost(showPopup(boxClass)));
}

// A box of the start keeps the keyboard: a click on the preview hands it back. Once the start
// has returned, a click leaves it where the click brought it.
TEST_P(PreviewWindowClick, LeavesTheKeyboardToTheBoxOfTheStartOnly)
{
    HWND box = nullptr;
    HWND activeWhileStarting = nullptr;
    scene.whileStarting = [&](HWND preview) {
        box = showPopup(boxClass);
        // Clicked while the box is up during the start; the activation is expected to go back to
        // the box.
        activeWhileStarting = activeAfterClick(preview);
    };
    HWND handle = open();
    repaint(handle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(activeWhileStarting, box);
    // After the start, the click leaves the parent active.
    EXPECT_EQ(activeAfterClick(handle), parent);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PreviewWindowClick, testing::ValuesIn(clickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             return caseName(info.param.name);
                         });

TEST_P(PreviewWindowEndDuringStart, StopsTheSceneOnceTheStartReturnsAndEndsTheLoop)
{
    std::vector<std::string> eventsWhileStarting;
    bool quitWhileStarting = true;
    scene.whileStarting = [&](HWND starting) {
        // Ends the preview from inside the start, in the way the case names.
        GetParam().end(starting, parent);
        // Checked before the waiting messages are served: no quit may be queued while the start is
        // still running.
        quitWhileStarting = quitWaiting();
        serveWaitingMessages();
        // Only "start" so far: the scene is not stopped while its start is still running.
        eventsWhileStarting = scene.events;
    };
    HWND handle = open();
    repaint(handle);
    EXPECT_FALSE(quitWhileStarting);
    EXPECT_EQ(eventsWhileStarting, std::vector<std::string>{"start"});
    // Once the start returns, the window is gone and the scene is stopped, with no frame drawn.
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(scene.frames, 0);
    // A return of 0 with the watchdog not fired means the loop ended by itself.
    QuitWatchdog watchdog;
    EXPECT_EQ(runMessageLoop(*window), 0);
    EXPECT_FALSE(watchdog.fired());
}

INSTANTIATE_TEST_SUITE_P(Ends, PreviewWindowEndDuringStart, testing::ValuesIn(endDuringStartCases),
                         [](const testing::TestParamInfo<EndDuringStartCase>& info) {
                             return caseName(info.param.name);
                         });

TEST_F(PreviewWindowTest, ADestroyKeptDuringAStartThatFailsStillStopsTheScene)
{
    // The start throws after whileStarting has destroyed the parent.
    scene.failureInStart = StandInScene::Failure::exception;
    scene.whileStarting = [this](HWND) {
        DestroyWindow(parent);
        serveWaitingMessages();
    };
    HWND handle = open();
    repaint(handle);
    // The exception in the start is reported as a handler failure.
    EXPECT_TRUE(Window::takeHandlerFailure());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "stop"}));
    // Even though the start failed, the destroy still stops the scene and leaves a quit message,
    // which is taken here.
    EXPECT_TRUE(takeQuitMessage());
}

// Moved away from the window it was made for, which then goes: the preview ends with its
// next frame, as one whose host ended without destroying its window does.
TEST_F(PreviewWindowTest, EndsWithItsNextFrameWhenTheParentItWasMadeForIsGone)
{
    HWND handle = open();
    repaint(handle);
    HWND otherParent = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The preview now belongs to otherParent, so destroying the parent it was made for leaves it
    // alive, as the next assertion checks.
    SetParent(handle, otherParent);
    DestroyWindow(parent);
    ASSERT_TRUE(IsWindow(handle));
    QuitWatchdog watchdog;
    // The loop returns by itself, and the preview is destroyed with its scene stopped.
    EXPECT_EQ(runMessageLoop(*window), 0);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events.back(), "stop");
    // Not in popups, so it is destroyed here.
    DestroyWindow(otherParent);
}

TEST_F(PreviewWindowTest, AnswersTheRunModeQueryByPreviewOrConfigureMode)
{
    struct ModeCase
    {
        bool previewMode;
        bool configureMode;
        LRESULT reply;
    };
    // Each row gives the app flags and the reply expected to WM_USER with wParam 6401; with
    // neither flag set, the reply is 0.
    const ModeCase cases[] = {{true, false, 6402}, {false, true, 6403}, {false, false, 0}};
    HWND handle = open();
    for (const ModeCase& c : cases) {
        app.previewMode = c.previewMode;
        app.configureMode = c.configureMode;
        // Sent rather than posted, so the reply reflects the flags set just before it.
        EXPECT_EQ(SendMessageA(handle, WM_USER, 6401, 0), c.reply);
    }
}

TEST_F(PreviewWindowTest, SendsThePreferredDisplayModeToTheAskingWindow)
{
    // Two modes are added; the reply is expected to carry the 1024x768 one.
    rasterizer.addDisplayMode(640, 480, 16);
    rasterizer.addDisplayMode(1024, 768, 32);
    HWND handle = open();
    // lParam names the window that gets the reply; it is the parent here, so parentProcedure
    // records it.
    LRESULT result = SendMessageA(handle, WM_USER, 0x9901, reinterpret_cast<LPARAM>(parent));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.code, 0x9901u);
    // The width goes in the high word and the height in the low word: (1024<<16)|768 = 67109632.
    // The depth is not packed in.
    EXPECT_EQ(received.value, (1024u << 16) | 768u);
}

TEST_F(PreviewWindowTest, CloseStopsTheSceneAndEndsTheLoop)
{
    HWND handle = open();
    repaint(handle);
    // WM_CLOSE returns 1, and the window is already destroyed when SendMessageA returns.
    EXPECT_EQ(SendMessageA(handle, WM_CLOSE, 0, 0), 1);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events.back(), "stop");
    QuitWatchdog watchdog;
    EXPECT_EQ(runMessageLoop(*window), 0);
    EXPECT_FALSE(watchdog.fired());
}

TEST_F(PreviewWindowTest, DestroyingTheParentStopsTheSceneAndEndsTheLoop)
{
    HWND handle = open();
    repaint(handle);
    // Destroying the parent also destroys the child preview.
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events.back(), "stop");
    QuitWatchdog watchdog;
    EXPECT_EQ(runMessageLoop(*window), 0);
    EXPECT_FALSE(watchdog.fired());
}

TEST_F(PreviewWindowTest, SendsTheDisplayModeListToTheAskingWindow)
{
    HWND handle = open();
    LRESULT result = SendMessageA(handle, WM_USER, 0x9900, reinterpret_cast<LPARAM>(parent));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(received.count, 1);
    // With no modes added, only the reply's arrival and code are checked, not its contents.
    EXPECT_EQ(received.code, 0x9900u);
}

TEST_F(PreviewWindowTest, PassesMciNotificationsToTheScenesPlayer)
{
    HWND handle = open();
    ASSERT_NE(handle, nullptr);
    CountingPlayer player;
    // Set only around the message and cleared before player goes out of scope, since the scene
    // outlives it.
    scene.musicPlayer = &player;
    // The notification returns 0 and reaches the player once.
    EXPECT_EQ(SendMessageA(handle, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1), 0);
    scene.musicPlayer = nullptr;
    EXPECT_EQ(player.notifications, 1);
}
