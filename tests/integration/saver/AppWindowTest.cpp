/*
 * Drives an AppWindow subclass through moving, resizing, titles, showing, focus, capture,
 * painting, timers and destruction, and reads each effect back with the Win32 calls that report
 * it. The fixture creates one hidden 200 by 100 popup per test and reads its handle once, and the
 * window's destructor destroys whatever is still there.
 */
#include "AppWindow.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr const char* testWindowClass = "MarvaneAppWindowTest";
constexpr int width = 200;
constexpr int height = 100;

// A top-level window of the framework, counting its paints. The class is the test's, so two
// windows of it can exist at once.
class PlainWindow : public AppWindow
{
  public:
    PlainWindow()
    {
        attach(testWindowClass, GetModuleHandleA(nullptr));
        createWindow("plain", width, height, 0, WS_POPUP, instance, nullptr);
    }
    // A test may already have destroyed the window, so it is destroyed only if IsWindow still
    // finds it, and takeQuitMessage runs after that.
    ~PlainWindow() override
    {
        if (IsWindow(windowHandle))
            DestroyWindow(windowHandle);
        takeQuitMessage();
    }

    // Registers the class only when it is not registered yet, so a second PlainWindow, as in the
    // last test, can be created while the first exists.
    void registerClass(WNDPROC procedure) override
    {
        WNDCLASSA existing = {};
        if (!GetClassInfoA(instance, testWindowClass, &existing))
            Window::registerClass(procedure);
    }
    // BeginPaint and EndPaint validate the update region, so each paint is counted once and is not
    // repeated.
    LRESULT onPaint(const MessageRecord& m, bool& handled) override
    {
        PAINTSTRUCT paint;
        BeginPaint(m.window, &paint);
        EndPaint(m.window, &paint);
        ++paints;
        return handledWith(handled, 0);
    }

    int paints = 0;
};

RECT placeOf(HWND window)
{
    RECT area = {};
    GetWindowRect(window, &area);
    return area;
}

// The identifier of the next WM_TIMER for the window; 0 when none comes in time.
UINT_PTR nextTimerTick(HWND window)
{
    // Polls for up to two seconds, waking every 20 ms at most or when a timer message arrives; the
    // unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000;) {
        MSG tick;
        if (PeekMessageA(&tick, window, WM_TIMER, WM_TIMER, PM_REMOVE))
            return tick.wParam;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_TIMER);
    }
    return 0;
}

class AppWindowTest : public testing::Test
{
  protected:
    std::unique_ptr<PlainWindow> window = std::make_unique<PlainWindow>();
    // Declared after window, so it is initialised from the window that was already created.
    HWND handle = window->handle();
};
} // namespace

TEST_F(AppWindowTest, MoveKeepsTheSizeAndResizeKeepsThePlace)
{
    window->move(30, 40);
    RECT moved = placeOf(handle);
    EXPECT_EQ(moved.left, 30);
    EXPECT_EQ(moved.top, 40);
    EXPECT_EQ(moved.right - moved.left, width);
    EXPECT_EQ(moved.bottom - moved.top, height);
    window->resize(120, 80);
    RECT resized = placeOf(handle);
    EXPECT_EQ(resized.left, 30);
    EXPECT_EQ(resized.top, 40);
    EXPECT_EQ(resized.right - resized.left, 120);
    EXPECT_EQ(resized.bottom - resized.top, 80);
}

TEST_F(AppWindowTest, TitleShowFocusCaptureAndDestroyActOnTheWindow)
{
    window->setTitle("Marvane 1.2.x");
    char title[32] = {};
    GetWindowTextA(handle, title, sizeof title);
    EXPECT_STREQ(title, "Marvane 1.2.x");
    window->show(SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(handle));
    HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 300, 0, 50, 20, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    // Focus is moved to another window first, so focus() has something to take it back from.
    SetFocus(other);
    window->focus();
    EXPECT_EQ(GetFocus(), handle);
    window->capture(true);
    EXPECT_EQ(GetCapture(), handle);
    window->capture(false);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(other);
    window->destroy();
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(AppWindowTest, RedrawPaintsAtOnce)
{
    window->show(SW_SHOWNORMAL);
    // Clears the paint left pending by showing the window, so only the paint that redraw causes is
    // counted.
    UpdateWindow(handle);
    int before = window->paints;
    window->redraw();
    EXPECT_EQ(window->paints, before + 1);
}

TEST_F(AppWindowTest, TimerStartsWithItsOwnIdentifierOrAGivenOneAndStops)
{
    // No timer runs before startTimer; without a given identifier it uses 4933.
    EXPECT_EQ(window->timer(), 0u);
    window->startTimer(1);
    EXPECT_EQ(window->timer(), 4933u);
    EXPECT_EQ(nextTimerTick(handle), 4933u);
    window->stopTimer();
    // KillTimer fails on a timer that no longer exists, which shows that stopTimer ended it.
    EXPECT_FALSE(KillTimer(handle, 4933)) << "the timer still ran";
    window->startTimer(1, 77);
    EXPECT_EQ(nextTimerTick(handle), 77u);
    window->stopTimer(77);
    EXPECT_FALSE(KillTimer(handle, 77)) << "the timer still ran";
}

TEST_F(AppWindowTest, CreationKeepsTheWindowOfTheSameClassThatWasThereBefore)
{
    EXPECT_EQ(window->previous(), nullptr);
    PlainWindow second;
    // The second window, created while the first exists, gets the first one's handle as previous.
    EXPECT_EQ(second.previous(), handle);
}
