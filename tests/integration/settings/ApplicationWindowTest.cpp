/*
 * Checks the settings program's hidden-looking application window: a visible window of zero size,
 * unowned and without the tool-window style, that owns the settings form and carries its title and
 * icon. SetUp builds it in the program's own order: the fixture, the Application, its title, the
 * main form created with "/c", then showMainForm, and only then are both handles taken. TearDown
 * destroys the Application before resetting the program state and the fixture. The tests drive
 * minimise, restore, activation and a task-bar close through system commands and check what the
 * form does in answer.
 */
#include "Application.h"
#include "MessagePump.h"
#include "SettingsFormFixture.h"
#include "SettingsProgram.h"
#include "SettingsRegistry.h"

#include <string>

namespace {
std::string titleOf(HWND window)
{
    // Titles longer than 255 characters come back cut short, and GetWindowTextA still ends the
    // text with a zero.
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The settings program's own start: its application window with the settings form as main form.
class ApplicationWindow : public SettingsFormFixture
{
  protected:
    void SetUp() override
    {
        SettingsFormFixture::SetUp();
        application = std::make_unique<Application>();
        application->setTitle("Marvane/Quasmir Screensavers");
        createMainForm(*application, "/c");
        application->showMainForm(*_SettingsForm);
        main = _SettingsForm->handle();
        app = application->handle();
    }
    void TearDown() override
    {
        application.reset();
        resetSettingsProgram();
        SettingsFormFixture::TearDown();
    }

    // Activation arrives through messages, so the message queue is served until the window is
    // active or 1000 ms have passed; false means the time ran out.
    static bool activates(HWND window)
    {
        return serveMessagesUntil([window] { return GetActiveWindow() == window; }, 1000);
    }

    std::unique_ptr<Application> application;
    HWND main = nullptr;
    HWND app = nullptr;
};
} // namespace

TEST_F(ApplicationWindow, AVisibleWindowOfNoSizeOwnsTheFormAndCarriesTheTitleAndIcon)
{
    EXPECT_TRUE(IsWindowVisible(app));
    RECT area = {};
    GetWindowRect(app, &area);
    EXPECT_EQ(area.right - area.left, 0);
    EXPECT_EQ(area.bottom - area.top, 0);
    // An unowned window that is no tool window is what the task bar gives a button.
    EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowLongA(app, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // The form is owned by the application window, which is why minimising and closing it act on
    // the form.
    EXPECT_EQ(GetWindow(main, GW_OWNER), app);
    EXPECT_EQ(titleOf(app), "Marvane/Quasmir Screensavers");
    HICON icon = reinterpret_cast<HICON>(SendMessageA(app, WM_GETICON, ICON_BIG, 0));
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(icon, _SettingsForm->icon());
}

TEST_F(ApplicationWindow, MinimisingTheFormMinimisesTheApplicationAndRestoringItShowsTheForm)
{
    SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(app));
    // Minimising hides the form rather than making it iconic, so only the application window shows
    // as minimised.
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_FALSE(IsIconic(main));
    SendMessageA(app, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(app));
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_TRUE(activates(main));
}

TEST_F(ApplicationWindow, TheFormTakesOverWhenTheApplicationWindowIsActivated)
{
    SetActiveWindow(app);
    EXPECT_TRUE(activates(main));
}

TEST_F(ApplicationWindow, ClosingFromTheTaskBarClosesTheFormAsTheUserDoes)
{
    SendMessageA(app, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(main));
    // A readable CRC under Global is the sign that the form's own close path ran and stored the
    // settings, not just a window destroy.
    DWORD crc = 0;
    EXPECT_TRUE(readStoredDword("Global", "CRC", crc));
    EXPECT_TRUE(takeQuitMessage());
}
