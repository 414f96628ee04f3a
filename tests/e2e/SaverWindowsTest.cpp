#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* previewWindowClass = "ScreenSaverPreview";
constexpr const char* recordingPlugin = "recording_plugin.dll";
constexpr const char* settingsProgram = "MarvaneCP.exe";
constexpr const char* settingsFormClass = "TSettingsForm";
constexpr const char* previewHostClass = "MarvanePreviewHost";
// A run that could not start (no plug-in, no window) ends with exit code 1.
constexpr DWORD cannotRunExitCode = 1;
// Sent as the WM_USER query's wParam; the next two values are the replies the tests expect.
constexpr UINT queryRunMode = 6401;
constexpr LRESULT replyFullScreen = 6402;
constexpr LRESULT replyPasswordChange = 6405;
// Posted as both parameters of WM_CLOSE. A WM_CLOSE with zero parameters leaves the full-screen
// saver running.
constexpr WPARAM closeRequest = 291;
constexpr DWORD endTimeoutMs = 10000;

std::string standInSaver(const std::string& switches)
{
    return "\"" + builtProgram("standin_saver.scr") + "\" " + switches;
}

// The handle is passed in decimal: a parent of 0x1A2B gives "/p 6699". 32 characters hold "/p "
// and any int.
std::string previewSwitch(HWND parent)
{
    char text[32];
    std::snprintf(text, sizeof text, "/p %d", static_cast<int>(reinterpret_cast<INT_PTR>(parent)));
    return text;
}

// What a running instance answers when asked what it does; 0 when it does not answer.
LRESULT runModeOf(HWND window)
{
    DWORD_PTR reply = 0;
    // With SMTO_ABORTIFHUNG and a 5-second limit, a hung instance, a timeout or a destroyed window
    // all give 0. 0 matches neither expected reply.
    if (!SendMessageTimeoutA(window, WM_USER, queryRunMode, 0, SMTO_ABORTIFHUNG, 5000, &reply))
        return 0;
    return static_cast<LRESULT>(reply);
}

// Ends the settings programs that the process `parent` started; returns how many there were.
int endSettingsProgramsOf(DWORD parent)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        // Only the settings program that this process started counts. The name comparison ignores
        // case.
        if (entry.th32ParentProcessID != parent || lstrcmpiA(entry.szExeFile, settingsProgram) != 0)
            continue;
        // The count grows even when the process cannot be opened, so every match is reported.
        ++count;
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(process, 255);
            CloseHandle(process);
        }
    }
    CloseHandle(snapshot);
    return count;
}

void expectCleanEnd(RunningProgram& saver)
{
    ProgramResult result = saver.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    // The streamed text is only evaluated when the check fails, that is, when there is at least
    // one message.
    EXPECT_TRUE(result.messages.empty()) << result.messages.front().text;
}

class SaverWindows : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, recordingPlugin);
        // Any pointer movement the system reports lands where the tests start their moves.
        SetCursorPos(0, 0);
    }
    void TearDown() override
    {
        if (parent)
            DestroyWindow(parent);
        deleteSettingsTree();
    }

    // The window is kept in the field so TearDown can destroy it. A test that destroys it itself
    // must clear the field.
    HWND makeParent()
    {
        parent = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 100, 100,
                                 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        return parent;
    }
    // The caller's pointer owns the process. The result is null when no window of the class
    // appears, which callers assert against.
    HWND startFullScreen(std::unique_ptr<RunningProgram>& saver)
    {
        saver = std::make_unique<RunningProgram>(standInSaver("/s"));
        return saver->waitForWindow(saverWindowClass);
    }

    HWND parent = nullptr;
};
} // namespace

TEST_F(SaverWindows, PreviewCoversItsParentAndEndsWhenTheParentGoes)
{
    HWND host = makeParent();
    RunningProgram saver(standInSaver(previewSwitch(host)));
    HWND preview = saver.waitForWindow(previewWindowClass, host);
    ASSERT_NE(preview, nullptr);
    // The preview must match the parent's 200 x 150 size from makeParent.
    EXPECT_EQ(sizeOf(preview).cx, 200);
    EXPECT_EQ(sizeOf(preview).cy, 150);
    EXPECT_EQ(runModeOf(preview), replyFullScreen);
    DestroyWindow(parent);
    // Cleared so TearDown does not destroy the window a second time.
    parent = nullptr;
    expectCleanEnd(saver);
}

// As a Display Properties that crashes: its process ends, its window never destroyed.
TEST_F(SaverWindows, PreviewEndsQuietlyWhenItsHostEndsWithoutDestroyingItsWindow)
{
    // The host runs in its own process, so its window goes away only because its process ends.
    RunningProgram host("\"" + builtProgram("preview_host.exe") + "\"");
    HWND hostWindow = host.waitForWindow(previewHostClass);
    ASSERT_NE(hostWindow, nullptr);
    RunningProgram saver(standInSaver(previewSwitch(hostWindow)));
    ASSERT_NE(saver.waitForWindow(previewWindowClass, hostWindow), nullptr);
    // The host ends on WM_CLOSE. The saver must then notice that its parent has gone and end
    // without a message.
    PostMessageA(hostWindow, WM_CLOSE, 0, 0);
    ASSERT_TRUE(host.waitForEnd(endTimeoutMs));
    expectCleanEnd(saver);
}

TEST_F(SaverWindows, PreviewEndsCleanlyOnClose)
{
    HWND host = makeParent();
    RunningProgram saver(standInSaver(previewSwitch(host)));
    HWND preview = saver.waitForWindow(previewWindowClass, host);
    ASSERT_NE(preview, nullptr);
    PostMessageA(preview, WM_CLOSE, 0, 0);
    expectCleanEnd(saver);
}

TEST_F(SaverWindows, PreviewInANonWindowReportsItAndEndsFatally)
{
    HWND gone = makeParent();
    // The handle is still a number but no longer a window, so the saver cannot create its preview
    // in it.
    DestroyWindow(gone);
    parent = nullptr;
    ProgramResult result = runProgram(standInSaver(previewSwitch(gone)), endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, cannotRunExitCode);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].caption, "Fatal Error");
    EXPECT_EQ(result.messages[0].text, "Cannot create main window!");
}

TEST_F(SaverWindows, FullScreenIgnoresTheSystemCloseAndHonoursACloseRequest)
{
    std::unique_ptr<RunningProgram> saver;
    HWND window = startFullScreen(saver);
    ASSERT_NE(window, nullptr);
    // A plain close with zero parameters; the reply below shows the saver is still running.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(runModeOf(window), replyFullScreen);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(*saver);
}

TEST_F(SaverWindows, FullScreenIgnoresShiftAndArrowsButATypedLetterEndsIt)
{
    std::unique_ptr<RunningProgram> saver;
    HWND window = startFullScreen(saver);
    ASSERT_NE(window, nullptr);
    for (WPARAM key : {VK_SHIFT, VK_LEFT, VK_DOWN}) {
        PostMessageA(window, WM_KEYDOWN, key, 1);
        // This lParam is a key-up with a repeat count of 1 and both the previous-state and
        // transition bits set.
        PostMessageA(window, WM_KEYUP, key, 0xC0000001);
    }
    EXPECT_EQ(runModeOf(window), replyFullScreen);
    // 'X' is the virtual-key code of the letter, which must end the full-screen run.
    PostMessageA(window, WM_KEYDOWN, 'X', 1);
    expectCleanEnd(*saver);
}

TEST_F(SaverWindows, FullScreenEndsOnAMouseJumpOfMoreThan50Pixels)
{
    std::unique_ptr<RunningProgram> saver;
    HWND window = startFullScreen(saver);
    ASSERT_NE(window, nullptr);
    // Several moves to the spot SetUp placed the cursor on, so the saver has a starting point.
    for (int i = 0; i < 5; ++i)
        PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    // A move of exactly 50 pixels is not more than 50, so the saver keeps running.
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(50, 0));
    EXPECT_EQ(runModeOf(window), replyFullScreen);
    // 60 pixels from the last point and 110 from the start; either distance exceeds 50.
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(110, 0));
    expectCleanEnd(*saver);
}

TEST_F(SaverWindows, FullScreenEndsOnAButtonPress)
{
    std::unique_ptr<RunningProgram> saver;
    HWND window = startFullScreen(saver);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    expectCleanEnd(*saver);
}

TEST_F(SaverWindows, ScreenSaveCommandStartsNoSecondSaver)
{
    std::unique_ptr<RunningProgram> saver;
    HWND window = startFullScreen(saver);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    EXPECT_EQ(runModeOf(window), replyFullScreen);
    // Searching top-level windows after this one for the saver's class finds any second
    // full-screen instance.
    EXPECT_EQ(FindWindowExA(nullptr, window, saverWindowClass, nullptr), nullptr);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(*saver);
}

TEST_F(SaverWindows, SecondFullScreenSaverClosesTheFirstAndTakesOver)
{
    std::unique_ptr<RunningProgram> first;
    HWND firstWindow = startFullScreen(first);
    ASSERT_NE(firstWindow, nullptr);
    RunningProgram second(standInSaver("/s"));
    // The first instance must end cleanly before the second one's window is looked for.
    expectCleanEnd(*first);
    HWND secondWindow = second.waitForWindow(saverWindowClass);
    ASSERT_NE(secondWindow, nullptr);
    PostMessageA(secondWindow, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(second);
}

struct SecondInstanceCase
{
    const char* what;
    // Chooses between "/p <host>" and "/c" for the second instance.
    bool preview; // a Display Properties preview in the test's window; else "/c"
};

const SecondInstanceCase secondInstanceCases[] = {
    {"the settings program's preview", false},
    {"a Display Properties preview", true},
};

// Started while a full-screen saver runs, a preview or the configure mode brings that saver to
// the front and ends on its own: no preview window, no settings program, the saver still runs.
TEST_F(SaverWindows, PreviewOrConfigureWhileAFullScreenSaverRunsBringsItToTheFrontAndEnds)
{
    std::unique_ptr<RunningProgram> running;
    HWND window = startFullScreen(running);
    ASSERT_NE(window, nullptr);
    HWND host = makeParent();
    for (const SecondInstanceCase& c : secondInstanceCases) {
        // Out of sight, the running saver must be shown again. (Whether it is the foreground
        // window proves nothing: it takes the focus back itself whenever it loses it.)
        ShowWindow(window, SW_HIDE);
        ASSERT_FALSE(IsWindowVisible(window)) << c.what;
        RunningProgram second(standInSaver(c.preview ? previewSwitch(host) : "/c"));
        expectCleanEnd(second);
        EXPECT_EQ(FindWindowA(settingsFormClass, nullptr), nullptr) << c.what;
        // Ends any settings program the second instance started, so none is left behind, and
        // expects there to be none.
        EXPECT_EQ(endSettingsProgramsOf(second.id()), 0) << c.what;
        EXPECT_EQ(FindWindowExA(host, nullptr, previewWindowClass, nullptr), nullptr) << c.what;
        // A zero wait only tests whether the process has already ended.
        EXPECT_FALSE(running->waitForEnd(0)) << c.what;
        EXPECT_EQ(runModeOf(window), replyFullScreen) << c.what;
        EXPECT_TRUE(IsWindowVisible(window)) << c.what;
    }
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(*running);
}

TEST_F(SaverWindows, PasswordChangeRunsFullScreenAndSaysSo)
{
    RunningProgram saver(standInSaver("/a 77"));
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    // The "/a 77" mode reports its own reply, unlike the full-screen and preview runs.
    EXPECT_EQ(runModeOf(window), replyPasswordChange);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(saver);
}
