/*
 * Drives SaverWindow directly with a StandInScene, using SendMessage, PostMessage and repaint, and
 * checks what reaches the scene. SaverWindowFixture makes its app current in saver mode and owns
 * the scene and the window that open() builds around it. The parameterized suites cover which
 * mouse moves and inputs ask the scene to close, and which messages posted during the scene's
 * start are held until it returns. The other tests check that the first paint only starts the
 * scene, and that the window gives up topmost, capture, focus and the hidden pointer while the
 * scene's start or close request runs (the whileStarting and whileClosing hooks), and takes them
 * back afterwards.
 */
#include "SaverWindow.h"
#include "ApplicationObject.h"
#include "CaseName.h"
#include "CountingPlayer.h"
#include "MessageLoop.h"
#include "MessagePump.h"
#include "StandInScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";

class SaverWindowFixture
{
  protected:
    // Current before any window exists, so the window procedure sees saver mode from the first
    // message.
    SaverWindowFixture()
    {
        ApplicationObject::current = &app;
        app.saverMode = true;
    }
    ~SaverWindowFixture()
    {
        // The scene may already have destroyed the window, so the handle is checked before it is
        // destroyed here.
        if (window && IsWindow(window->handle()))
            DestroyWindow(window->handle());
        window.reset();
        // Removes a quit message that a destroyed window may have left, so the next test's loop
        // does not end early.
        takeQuitMessage();
        ApplicationObject::current = nullptr;
    }

    HWND open()
    {
        // Replaces any earlier window; the window gets the scene by pointer, and the scene
        // outlives it.
        window = std::make_unique<SaverWindow>(GetModuleHandleA(nullptr), &scene);
        return window->handle();
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        // Synchronous, and returns what the window procedure answered.
        return SendMessageA(window->handle(), message, wParam, lParam);
    }

    ApplicationObject app;
    StandInScene scene;
    std::unique_ptr<SaverWindow> window;
};

class SaverWindowTest : public SaverWindowFixture, public testing::Test
{
};

struct MouseCase
{
    const char* name;
    std::vector<POINT> moves;
    int closeRequests;
};

const POINT origin = {0, 0};
const POINT right60 = {60, 0};
const POINT right50 = {50, 0};
const POINT down60 = {0, 60};
const POINT right200 = {200, 0};

// The first five moves never close; after that a move more than 50 px from the previous position
// closes (51 and 60 close, 50 does not). Steps of 40 stay open even at 120 from the start. After a
// refused close the next five moves are ignored again: right200, origin, right200, origin,
// right200 do nothing, and the following origin, 200 px away, closes a second time.
const MouseCase mouseCases[] = {
    {"jump of 60 after five moves", {origin, origin, origin, origin, origin, right60}, 1},
    {"jump of 50 after five moves", {origin, origin, origin, origin, origin, right50}, 0},
    {"jump of 51 after five moves", {origin, origin, origin, origin, origin, {51, 0}}, 1},
    {"vertical jump of 60", {origin, origin, origin, origin, origin, down60}, 1},
    {"jump within the first five moves", {origin, origin, origin, origin, right200}, 0},
    {"steps of 40", {origin, origin, origin, origin, origin, {40, 0}, {80, 0}, {120, 0}}, 0},
    {"five moves ignored after a refused close",
     {origin, origin, origin, origin, origin, right60, right200, origin, right200, origin,
      right200},
     1},
    {"a jump after the five ignored moves closes again",
     {origin, origin, origin, origin, origin, right60, right200, origin, right200, origin, right200,
      origin},
     2},
};

class SaverWindowMouse : public SaverWindowFixture, public testing::TestWithParam<MouseCase>
{
};

struct InputCase
{
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool closes;
};

// Key-down alone never closes; a character closes unless the scene takes it ('+' here); button
// downs close and button ups do not. WM_CLOSE closes only with 291/291. SC_SCREENSAVE, SC_CLOSE
// and Alt+F4 (bit 29 of lParam is the Alt context bit) close nothing.
const InputCase inputCases[] = {
    {"Shift pressed", WM_KEYDOWN, VK_SHIFT, 0, false},
    {"arrow key pressed", WM_KEYDOWN, VK_LEFT, 0, false},
    {"key released", WM_KEYUP, 'X', 0, false},
    {"untaken character", WM_CHAR, 'x', 0, true},
    {"character the scene takes", WM_CHAR, '+', 0, false},
    {"left button", WM_LBUTTONDOWN, MK_LBUTTON, 0, true},
    {"right button", WM_RBUTTONDOWN, MK_RBUTTON, 0, true},
    {"middle button", WM_MBUTTONDOWN, MK_MBUTTON, 0, true},
    {"left button released", WM_LBUTTONUP, 0, 0, false},
    {"system close without parameters", WM_CLOSE, 0, 0, false},
    {"close request from another instance", WM_CLOSE, 291, 291, true},
    {"screen saver command", WM_SYSCOMMAND, SC_SCREENSAVE, 0, false},
    {"close command", WM_SYSCOMMAND, SC_CLOSE, 0, false},
    {"Alt+F4", WM_SYSKEYDOWN, VK_F4, 0x20000000, false},
};

class SaverWindowInput : public SaverWindowFixture, public testing::TestWithParam<InputCase>
{
};

// A message that arrives while the scene starts.
struct Posted
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// 291 in both parameters is the close request of another instance; 0 and 0 is the system's.
const Posted closeRequest = {WM_CLOSE, 291, 291};
const Posted systemClose = {WM_CLOSE, 0, 0};
const Posted leftButton = {WM_LBUTTONDOWN, MK_LBUTTON, 0};
const Posted untakenCharacter = {WM_CHAR, 'x', 0};
const Posted stillMouse = {WM_MOUSEMOVE, 0, MAKELPARAM(0, 0)};
const Posted mouseJump = {WM_MOUSEMOVE, 0, MAKELPARAM(200, 0)};
// SC_MONITORPOWER takes 2 for off, -1 for on and 1 for low power.
const Posted powerDown = {WM_SYSCOMMAND, SC_MONITORPOWER, 2};
const Posted powerUp = {WM_SYSCOMMAND, SC_MONITORPOWER, static_cast<LPARAM>(-1)};

struct CloseDuringStartCase
{
    const char* name;
    std::vector<Posted> posted;
    bool closes;
};

// Every case except the system close must destroy the window once the start returns.
const CloseDuringStartCase closeDuringStartCases[] = {
    {"close request from another instance", {closeRequest}, true},
    {"left button", {leftButton}, true},
    {"untaken character", {untakenCharacter}, true},
    {"mouse jump",
     {stillMouse, stillMouse, stillMouse, stillMouse, stillMouse, stillMouse, mouseJump},
     true},
    {"system close", {systemClose}, false},
};

class SaverWindowCloseDuringStart : public SaverWindowFixture,
                                    public testing::TestWithParam<CloseDuringStartCase>
{
};

// The scene refuses the close request, so what follows it still reaches the window.
struct EventsDuringStartCase
{
    const char* name;
    std::vector<Posted> posted;
    std::vector<std::string> events;
};

// The close is refused, so the power commands on both sides of it reach the scene in the order
// they were posted.
const EventsDuringStartCase eventsDuringStartCases[] = {
    {"power down, close, power up",
     {powerDown, closeRequest, powerUp},
     {"start", "suspend", "requestClose", "resume"}},
    {"close, power down", {closeRequest, powerDown}, {"start", "requestClose", "suspend"}},
};

class SaverWindowEventsDuringStart : public SaverWindowFixture,
                                     public testing::TestWithParam<EventsDuringStartCase>
{
};

// ShowCursor returns the new count; showing then hiding leaves it unchanged and reports it: a
// count of -1 goes to 0 and back to -1.
int cursorDisplayCount()
{
    ShowCursor(TRUE);
    return ShowCursor(FALSE);
}

// What the window holds of the screen and the input.
struct WindowState
{
    // Defaults to true so that a state that was never sampled fails expectGivenWay.
    bool topmost = true;
    HWND capture = nullptr;
    HWND focus = nullptr;
    int cursorCount = 0;
    // Filled in only by stateUnderABox.
    bool focusOnTheBox = false;
};

WindowState stateOf(HWND window)
{
    // Leaves focusOnTheBox false.
    return {(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, GetCapture(), GetFocus(),
            cursorDisplayCount()};
}

// Shows a box that takes the focus, as a message box does, and serves what waits meanwhile;
// the window's state while it is up.
WindowState stateUnderABox(HWND window)
{
    HWND box = CreateWindowExA(0, "BUTTON", "OK", WS_POPUP | WS_VISIBLE, 10, 10, 80, 30, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    // serveWaitingMessages lets the saver window handle its loss of activation and focus before
    // the state is sampled.
    SetFocus(box);
    serveWaitingMessages();
    WindowState state = stateOf(window);
    state.focusOnTheBox = state.focus == box;
    DestroyWindow(box);
    return state;
}

// Whether a box (a window of the system's box class) comes up topmost when shown now.
bool boxShowsOnTop()
{
    // Made with the system's dialog class "#32770" and no extended style of its own; the check
    // reads whether it came up topmost anyway.
    HWND box = CreateWindowExA(0, "#32770", "box", WS_POPUP | WS_VISIBLE, 10, 10, 80, 30, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    bool onTop = (GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    DestroyWindow(box);
    return onTop;
}

// A cursor count of 0 means the pointer is shown.
void expectGivenWay(const WindowState& state, HWND window)
{
    EXPECT_FALSE(state.topmost);
    EXPECT_NE(state.capture, window);
    EXPECT_TRUE(state.focusOnTheBox);
    EXPECT_EQ(state.cursorCount, 0);
}

void expectHeld(const WindowState& state, HWND window)
{
    EXPECT_TRUE(state.topmost);
    EXPECT_EQ(state.capture, window);
    EXPECT_EQ(state.focus, window);
    // Hidden by one step only, so that one show by anything else shows the pointer again.
    EXPECT_EQ(state.cursorCount, -1);
}

// Compares the window with the primary screen's size.
bool coversTheScreen(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return area.left == 0 && area.top == 0 && area.right == GetSystemMetrics(SM_CXSCREEN) &&
           area.bottom == GetSystemMetrics(SM_CYSCREEN);
}
} // namespace

// Moves are sent, not posted, so each one is handled before the next.
TEST_P(SaverWindowMouse, ClosesOnlyOnAJumpOfMoreThan50PixelsAfterFiveMoves)
{
    open();
    for (POINT move : GetParam().moves)
        send(WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
    EXPECT_EQ(scene.closeRequests, GetParam().closeRequests);
}

INSTANTIATE_TEST_SUITE_P(Moves, SaverWindowMouse, testing::ValuesIn(mouseCases),
                         [](const testing::TestParamInfo<MouseCase>& info) {
                             return caseName(info.param.name);
                         });

TEST_P(SaverWindowInput, AsksTheSceneToCloseOnlyForClosingInput)
{
    scene.keysTaken = "+";
    HWND handle = open();
    send(GetParam().message, GetParam().wParam, GetParam().lParam);
    EXPECT_EQ(scene.closeRequests, GetParam().closes ? 1 : 0) << GetParam().name;
    // StandInScene does not close on request unless closesOnRequest is set, so the window always
    // survives here.
    EXPECT_TRUE(IsWindow(handle)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Input, SaverWindowInput, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<InputCase>& info) {
                             return caseName(info.param.name);
                         });

TEST_F(SaverWindowTest, IsATopmostPopupOfTheScreenSaverClassCoveringTheScreen)
{
    HWND handle = open();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(FindWindowA(saverWindowClass, nullptr), handle);
    EXPECT_TRUE(GetWindowLongA(handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongA(handle, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(IsWindowVisible(handle));
    EXPECT_TRUE(coversTheScreen(handle));
    EXPECT_EQ(GetCapture(), handle);
}

TEST_F(SaverWindowTest, FirstPaintOnlyStartsTheSceneAndTheSecondDrawsTheFirstFrame)
{
    HWND handle = open();
    // Opening alone starts nothing; the first paint starts the scene, and only the second draws.
    EXPECT_TRUE(scene.events.empty());
    repaint(handle);
    EXPECT_EQ(scene.startedWindow, handle);
    EXPECT_EQ(scene.frames, 0);
    repaint(handle);
    EXPECT_EQ(scene.frames, 1);
}

// A box or a wait inside the start (an old player's message, a plug-in's failure) serves the
// window's first paint, which is still pending.
TEST_F(SaverWindowTest, WhileTheSceneStartsItsPaintsDrawNothing)
{
    int framesWhileStarting = -1;
    bool validatedWhileStarting = false;
    scene.whileStarting = [&](HWND starting) {
        // Invalidating during the start leaves a paint waiting; the paint served here must neither
        // draw nor start again, and must validate the window.
        InvalidateRect(starting, nullptr, FALSE);
        serveWaitingMessages();
        framesWhileStarting = scene.frames;
        validatedWhileStarting = !GetUpdateRect(starting, nullptr, FALSE);
    };
    HWND handle = open();
    repaint(handle);
    EXPECT_FALSE(Window::takeHandlerFailure());
    EXPECT_EQ(framesWhileStarting, 0);
    // Validated, so the box's loop does not spin on paints.
    EXPECT_TRUE(validatedWhileStarting);
    EXPECT_EQ(scene.events, std::vector<std::string>{"start"});
    repaint(handle);
    EXPECT_EQ(scene.frames, 1);
}

// A box shown by the start is one a person can answer: it may come above the window, take the
// keyboard and the mouse, and the pointer shows. Once the start returns, the window has them back.
TEST_F(SaverWindowTest, LeavesTheTopTheFocusTheMouseAndThePointerToTheStartUntilItReturns)
{
    WindowState during;
    scene.whileStarting = [&](HWND starting) { during = stateUnderABox(starting); };
    HWND handle = open();
    ASSERT_TRUE(stateOf(handle).topmost);
    repaint(handle);
    expectGivenWay(during, handle);
    expectHeld(stateOf(handle), handle);
}

// On Windows the window's activation gives it no keyboard, as the default processing that would
// focus it is kept from it: a box that goes leaves the keyboard nowhere, and the window takes it.
TEST_F(SaverWindowTest, TakesTheKeyboardBackFromAStartThatLeftItNowhere)
{
    HWND focusWhileStarting = nullptr;
    scene.whileStarting = [&](HWND starting) {
        stateUnderABox(starting);
        // Leaves the keyboard nowhere before the start returns.
        SetFocus(nullptr);
        focusWhileStarting = GetFocus();
    };
    HWND handle = open();
    repaint(handle);
    ASSERT_EQ(focusWhileStarting, nullptr);
    expectHeld(stateOf(handle), handle);
}

TEST_P(SaverWindowCloseDuringStart, IsHandledOnceTheStartReturns)
{
    const CloseDuringStartCase& c = GetParam();
    // Closing input now destroys the window, so the cases that should close can be seen by
    // IsWindow.
    scene.closesOnRequest = true;
    int requestsWhileStarting = -1;
    bool openWhileStarting = false;
    scene.whileStarting = [&](HWND starting) {
        for (const Posted& posted : c.posted)
            PostMessageA(starting, posted.message, posted.wParam, posted.lParam);
        serveWaitingMessages();
        requestsWhileStarting = scene.closeRequests;
        openWhileStarting = IsWindow(starting) != FALSE;
    };
    HWND handle = open();
    repaint(handle);
    // Nothing posted during the start reached the scene while the start ran.
    EXPECT_EQ(requestsWhileStarting, 0);
    EXPECT_TRUE(openWhileStarting);
    EXPECT_EQ(scene.closeRequests, c.closes ? 1 : 0);
    EXPECT_EQ(IsWindow(handle) != FALSE, !c.closes);
    if (c.closes) {
        EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "requestClose", "stop"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, SaverWindowCloseDuringStart,
                         testing::ValuesIn(closeDuringStartCases),
                         [](const testing::TestParamInfo<CloseDuringStartCase>& info) {
                             return caseName(info.param.name);
                         });

TEST_P(SaverWindowEventsDuringStart, ReachTheSceneAfterTheStartInTheOrderTheyCame)
{
    std::vector<std::string> eventsWhileStarting;
    scene.whileStarting = [&](HWND starting) {
        for (const Posted& posted : GetParam().posted)
            PostMessageA(starting, posted.message, posted.wParam, posted.lParam);
        serveWaitingMessages();
        eventsWhileStarting = scene.events;
    };
    HWND handle = open();
    repaint(handle);
    EXPECT_EQ(eventsWhileStarting, std::vector<std::string>{"start"});
    EXPECT_EQ(scene.events, GetParam().events);
    EXPECT_TRUE(IsWindow(handle));
}

INSTANTIATE_TEST_SUITE_P(Orders, SaverWindowEventsDuringStart,
                         testing::ValuesIn(eventsDuringStartCases),
                         [](const testing::TestParamInfo<EventsDuringStartCase>& info) {
                             return caseName(info.param.name);
                         });

// A click on the window, or another instance bringing it to the front, activates it while a box
// of the start is up: the box keeps the keyboard, and has it until it goes.
TEST_F(SaverWindowTest, LeavesTheKeyboardToABoxOfTheStartWhenActivated)
{
    HWND box = nullptr;
    HWND activeWhileStarting = nullptr;
    bool focusOnTheBox = false;
    scene.whileStarting = [&](HWND starting) {
        box = CreateWindowExA(0, "#32770", "box", WS_POPUP | WS_VISIBLE, 10, 10, 80, 30, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
        // Activating the saver window while the box is up must leave both activation and the
        // keyboard with the box.
        SetActiveWindow(starting);
        activeWhileStarting = GetActiveWindow();
        focusOnTheBox = GetFocus() == box || IsChild(box, GetFocus());
        DestroyWindow(box);
    };
    HWND handle = open();
    repaint(handle);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(activeWhileStarting, box);
    EXPECT_TRUE(focusOnTheBox);
    expectHeld(stateOf(handle), handle);
}

// The system's password dialog (Windows 95/98) shows its own box over itself (a wrong password):
// once that is answered, the dialog has the keyboard again and keeps it.
TEST_F(SaverWindowTest, LeavesTheKeyboardToADialogOfACloseRequestOnceItsOwnBoxIsAnswered)
{
    HWND dialog = nullptr;
    HWND activeWhileClosing = nullptr;
    scene.whileClosing = [&](HWND closing) {
        dialog = CreateWindowExA(0, "#32770", "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 80, 30,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        // The box is owned by the dialog; when it goes, activation returns to the dialog, which
        // must keep it even when the saver window is activated.
        HWND box = CreateWindowExA(0, "#32770", "box", WS_POPUP | WS_VISIBLE, 20, 20, 80, 30,
                                   dialog, nullptr, GetModuleHandleA(nullptr), nullptr);
        DestroyWindow(box);
        SetActiveWindow(closing);
        activeWhileClosing = GetActiveWindow();
        DestroyWindow(dialog);
    };
    HWND handle = open();
    repaint(handle);
    send(WM_CLOSE, 291, 291);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(activeWhileClosing, dialog);
    expectHeld(stateOf(handle), handle);
}

// The system's password dialog (Windows 95/98) is one a person can answer too, and input that
// reaches the window meanwhile asks for nothing more.
TEST_F(SaverWindowTest, LeavesTheTopTheFocusTheMouseAndThePointerToACloseRequestUntilItReturns)
{
    WindowState during;
    scene.whileClosing = [&](HWND closing) {
        // The click is posted before the box and is served while the close request runs;
        // closeRequests must stay 1.
        PostMessageA(closing, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        during = stateUnderABox(closing);
    };
    HWND handle = open();
    repaint(handle);
    send(WM_CLOSE, 291, 291);
    expectGivenWay(during, handle);
    EXPECT_EQ(scene.closeRequests, 1);
    expectHeld(stateOf(handle), handle);
}

// A box of the start, or of a close request (the system's password dialog, or its message that
// the password module is missing), comes up above the saver's window; boxes shown later keep
// their places.
TEST_F(SaverWindowTest, ABoxOfTheStartOrOfACloseRequestComesUpAboveEveryWindow)
{
    bool startBoxOnTop = false;
    bool closeBoxOnTop = false;
    scene.whileStarting = [&](HWND) { startBoxOnTop = boxShowsOnTop(); };
    scene.whileClosing = [&](HWND) { closeBoxOnTop = boxShowsOnTop(); };
    HWND handle = open();
    repaint(handle);
    send(WM_CLOSE, 291, 291);
    EXPECT_TRUE(startBoxOnTop);
    EXPECT_TRUE(closeBoxOnTop);
    // After both returned, a new box does not come up topmost.
    EXPECT_FALSE(boxShowsOnTop());
}

// A close request that comes before the first paint, answered in a dialog: the paints its loop
// serves do not start the scene behind the dialog; the first paint after it does.
TEST_F(SaverWindowTest, ACloseRequestBeforeTheFirstPaintLeavesTheStartToThePaintAfterIt)
{
    std::vector<std::string> eventsWhileClosing;
    bool topmostWhileClosing = true;
    scene.whileClosing = [&](HWND closing) {
        InvalidateRect(closing, nullptr, FALSE);
        serveWaitingMessages();
        eventsWhileClosing = scene.events;
        topmostWhileClosing = stateOf(closing).topmost;
    };
    HWND handle = open();
    // A close before any paint: the paint served inside it must not start the scene, and the
    // window is not topmost meanwhile.
    send(WM_CLOSE, 291, 291);
    EXPECT_EQ(eventsWhileClosing, std::vector<std::string>{"requestClose"});
    EXPECT_FALSE(topmostWhileClosing);
    repaint(handle);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"requestClose", "start"}));
}

// The run ends as it would have, even though its start failed.
TEST_F(SaverWindowTest, ACloseRequestKeptDuringAStartThatFailsIsStillHandled)
{
    scene.closesOnRequest = true;
    scene.failureInStart = StandInScene::Failure::exception;
    scene.whileStarting = [](HWND starting) {
        PostMessageA(starting, WM_CLOSE, 291, 291);
        serveWaitingMessages();
    };
    HWND handle = open();
    repaint(handle);
    // The start's exception is expected to be recorded as a handler failure rather than to leave
    // the window procedure.
    EXPECT_TRUE(Window::takeHandlerFailure());
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "requestClose", "stop"}));
}

TEST_F(SaverWindowTest, MonitorPowerDownSuspendsDrawingUntilPowerComesBack)
{
    HWND handle = open();
    repaint(handle);
    // 2 turns power off: the scene is suspended and paints draw nothing until -1 brings power
    // back.
    send(WM_SYSCOMMAND, SC_MONITORPOWER, 2);
    repaint(handle);
    EXPECT_TRUE(scene.suspended);
    EXPECT_EQ(scene.frames, 0);
    send(WM_SYSCOMMAND, SC_MONITORPOWER, -1);
    repaint(handle);
    EXPECT_FALSE(scene.suspended);
    EXPECT_EQ(scene.frames, 1);
    send(WM_SYSCOMMAND, SC_MONITORPOWER, 1);
    EXPECT_TRUE(scene.suspended) << "low power suspends as well";
}

TEST_F(SaverWindowTest, ScreenSaveCommandIsSwallowed)
{
    open();
    // Answering 1 swallows the command; the same window stays the one found by class.
    EXPECT_EQ(send(WM_SYSCOMMAND, SC_SCREENSAVE), 1);
    EXPECT_EQ(FindWindowA(saverWindowClass, nullptr), window->handle());
}

TEST_F(SaverWindowTest, AnswersTheRunModeQueryBySaverOrPasswordChangeMode)
{
    struct ModeCase
    {
        bool saverMode;
        bool passwordChangeMode;
        LRESULT reply;
    };
    // Saver mode answers 6402, password-change mode 6405, neither 0.
    const ModeCase cases[] = {{true, false, 6402}, {false, true, 6405}, {false, false, 0}};
    open();
    for (const ModeCase& c : cases) {
        app.saverMode = c.saverMode;
        app.passwordChangeMode = c.passwordChangeMode;
        EXPECT_EQ(send(WM_USER, 6401), c.reply);
    }
}

TEST_F(SaverWindowTest, MessageLoopDrawsFramesUntilTheSceneClosesTheWindow)
{
    scene.closeAfterFrames = 3;
    HWND handle = open();
    QuitWatchdog watchdog;
    EXPECT_EQ(runMessageLoop(*window), 0);
    EXPECT_FALSE(watchdog.fired());
    EXPECT_FALSE(IsWindow(handle));
    // frames counts all three frames, while events lists a single "frame" entry.
    EXPECT_EQ(scene.frames, 3);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"start", "frame", "stop"}));
}

TEST_F(SaverWindowTest, HidesTheCursorWhileOpenAndShowsItWhenDestroyed)
{
    HWND handle = open();
    // Hidden by one step while open, and shown again once the closing click destroys the window.
    EXPECT_EQ(cursorDisplayCount(), -1);
    scene.closesOnRequest = true;
    send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(cursorDisplayCount(), 0);
}

TEST_F(SaverWindowTest, PassesMciNotificationsToTheScenesPlayer)
{
    open();
    ASSERT_NE(window->handle(), nullptr);
    // With no player the notification is answered 0; once a player is set, both successful and
    // aborted notifications reach it.
    EXPECT_EQ(send(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1), 0);
    CountingPlayer player;
    scene.musicPlayer = &player;
    send(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
    send(MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 1);
    scene.musicPlayer = nullptr;
    EXPECT_EQ(player.notifications, 2);
}
