#include "ApplicationObject.h"
#include "CopiedFolder.h"
#include "DllOverride.h"
#include "PasswordHash.h"
#include "ProgramRun.h"
#include "SceneStart.h"
#include "SettingsRegistry.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* saverFile = "standin_saver.scr";
constexpr const char* pluginFile = "recording_plugin.dll";
constexpr const char* passwordModule = "PASSWORD.CPL";
constexpr const char* routerModule = "MPR.DLL";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr WPARAM closeRequest = 291;
constexpr DWORD endTimeoutMs = 15000;

// Stored as they stand in the Global group's protection scheme by storeGlobal.
enum Scheme
{
    ownPassword = 0,
    systemPassword = 1,
};

std::string tempPath(const char* name)
{
    // GetTempPathA ends the folder with a backslash, so the name is appended directly.
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::string handleText(HWND window)
{
    // The same text goes on the saver's /a command line and into the expected log line, so the two
    // match.
    return std::to_string(static_cast<int>(reinterpret_cast<INT_PTR>(window)));
}

void setDesktopPassword(const char* value)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_WRITE, nullptr,
                    &key, nullptr);
    // The REG_SZ length counts the terminating zero; passing nullptr removes the value instead of
    // writing one.
    if (value)
        RegSetValueExA(key, "ScreenSaveUsePassword", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>(std::strlen(value) + 1));
    else
        RegDeleteValueA(key, "ScreenSaveUsePassword");
    RegCloseKey(key);
}

void writeFile(const std::string& path, const char* text)
{
    // The temporary stream is closed at the end of the statement, so the whole answer is on disk
    // before the saver reads it.
    std::ofstream(path, std::ios::trunc) << text;
}

// The stand-in saver copied with its plug-in into a folder of its own, with those of the fake
// Windows 95/98 password services that the case wants beside it.
class SaverFolder
{
  public:
    // An empty list copies no fake at all, which the cases for a missing password module or router
    // rely on.
    explicit SaverFolder(std::vector<const char*> fakes) : folder("marvane9x")
    {
        folder.copy(builtProgram(saverFile), saverFile);
        folder.copy(builtProgram(pluginFile), pluginFile);
        for (const char* fake : fakes)
            folder.copy(builtProgram("fakes9x\\") + fake, fake);
    }

    std::string saver(const std::string& switches) const
    {
        return folder.commandLine(saverFile, switches);
    }

  private:
    CopiedFolder folder;
};

class PasswordProgram : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", pluginFile);
        // An old log is removed so logged() sees only this run, and the answer starts as "refuse"
        // until a case writes "accept".
        DeleteFileA(logPath.c_str());
        writeFile(answerPath, "refuse");
        // Both variables are set here, before any case starts its saver.
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", logPath.c_str());
        SetEnvironmentVariableA("MARVANE_FAKE_VERIFY", answerPath.c_str());
        setDesktopPassword("1");
    }
    void TearDown() override
    {
        // Only the window made by visibleWindow is kept in this member.
        if (window)
            DestroyWindow(window);
        setDesktopPassword(nullptr);
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", nullptr);
        SetEnvironmentVariableA("MARVANE_FAKE_VERIFY", nullptr);
        DeleteFileA(logPath.c_str());
        DeleteFileA(answerPath.c_str());
        deleteSettingsTree();
    }

    // The Global group as the settings program saves it, with the saver's own password.
    void storeGlobal(int scheme, const char* password = nullptr)
    {
        GlobalSettings global(settingsBasePath);
        // Defaults come first so nothing from an earlier case stays in the group.
        global.resetDefaults();
        global.passwordProtectionScheme = scheme;
        if (password) {
            // hashPassword lowers length to the bytes it wrote, and that count is stored with the
            // copied digest.
            int length = passwordDigestCapacity;
            unsigned char digest[passwordDigestCapacity];
            hashPassword(password, digest, &length);
            std::memcpy(global.hashedPassword, digest, static_cast<size_t>(length));
            global.hashedPasswordLength = length;
        }
        global.save();
    }

    std::vector<std::string> logged() const
    {
        std::vector<std::string> lines;
        // A log that was never written opens as a failed stream, giving an empty list.
        std::ifstream log(logPath);
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    // Serves the saver until the fakes have logged `count` lines or the time is up.
    bool waitForLog(RunningProgram& saver, size_t count)
    {
        // At most 50 waits of 100 ms, about five seconds in all.
        for (int i = 0; i < 50 && logged().size() < count; ++i)
            saver.waitForEnd(100);
        return logged().size() >= count;
    }

    HWND fullScreen(RunningProgram& saver) { return saver.waitForWindow(saverWindowClass); }

    HWND staleWindow()
    {
        // The handle is returned after the window is destroyed, so it names no window when the
        // saver is given it as a parent.
        HWND gone = CreateWindowExA(0, "STATIC", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    nullptr, nullptr);
        DestroyWindow(gone);
        return gone;
    }

    void type(HWND saverWindow, const std::string& characters)
    {
        for (char c : characters)
            PostMessageA(saverWindow, WM_CHAR, static_cast<unsigned char>(c), 0);
    }

    // A close request reaches the scene and is answered (the window stays) within the time.
    bool staysOpenAfter(RunningProgram& saver, HWND saverWindow)
    {
        // True only when the saver is still running after 1.5 seconds and its window still exists.
        return !saver.waitForEnd(1500) && IsWindow(saverWindow);
    }

    HWND visibleWindow()
    {
        // Kept in the member so TearDown destroys it; brought to the foreground because the
        // stale-parent case expects the dialog's parent to be this window.
        window = CreateWindowExA(0, "STATIC", "Display Properties", WS_POPUP | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(window);
        return window;
    }

    std::string logPath = tempPath("marvane-fakes.log");
    std::string answerPath = tempPath("marvane-verify.txt");
    HWND window = nullptr;
};

// The boxes are compared in order; the default empty list means the run showed none.
void expectCleanEnd(RunningProgram& saver, const std::vector<ShownMessage>& expectedBoxes = {})
{
    ProgramResult result = saver.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    ASSERT_EQ(result.messages.size(), expectedBoxes.size());
    for (size_t i = 0; i < expectedBoxes.size(); ++i) {
        EXPECT_EQ(result.messages[i].caption, expectedBoxes[i].caption);
        EXPECT_EQ(result.messages[i].text, expectedBoxes[i].text);
    }
}
} // namespace

TEST_F(PasswordProgram, OnWindows98TheSystemPasswordAcceptedClosesTheSaver)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    SaverFolder folder({passwordModule});
    storeGlobal(systemPassword);
    // Written before the saver starts, so the fake accepts the first check.
    writeFile(answerPath, "accept");
    RunningProgram saver(folder.saver("/s"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(saver);
    EXPECT_EQ(logged(), std::vector<std::string>{"VerifyScreenSavePwd window"});
}

TEST_F(PasswordProgram, OnWindows98ARefusedSystemPasswordKeepsTheSaverRunning)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    SaverFolder folder({passwordModule});
    storeGlobal(systemPassword);
    RunningProgram saver(folder.saver("/s"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    // The first check must be logged before the saver is watched for staying open; otherwise the
    // refusal might not have happened yet.
    ASSERT_TRUE(waitForLog(saver, 1));
    EXPECT_TRUE(staysOpenAfter(saver, saverWindow));
    writeFile(answerPath, "accept");
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(saver);
    // One refused check and one accepted check.
    EXPECT_EQ(logged().size(), 2u);
}

TEST_F(PasswordProgram, OnWindows98AMissingPasswordModuleIsReportedAndTheSaverCloses)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    // No PASSWORD.CPL beside the saver.
    SaverFolder folder({});
    storeGlobal(systemPassword);
    RunningProgram saver(folder.saver("/s"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(saver, {{"Error", "Password CPL couldn't be found"}});
}

TEST_F(PasswordProgram, WithTheDesktopPasswordOffNothingIsAsked)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    SaverFolder folder({passwordModule});
    storeGlobal(systemPassword);
    // Removes the value SetUp turned on, after the scheme is stored.
    setDesktopPassword(nullptr);
    RunningProgram saver(folder.saver("/s"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    expectCleanEnd(saver);
    EXPECT_TRUE(logged().empty());
}

TEST_F(PasswordProgram, OnWindowsNTNoPasswordIsEverAsked)
{
    SaverFolder folder({passwordModule});
    // Both schemes run from the same folder with no Windows 98 version reported; the log must stay
    // empty after each.
    for (int scheme : {ownPassword, systemPassword}) {
        storeGlobal(scheme, "secret");
        RunningProgram saver(folder.saver("/s"));
        HWND saverWindow = fullScreen(saver);
        ASSERT_NE(saverWindow, nullptr);
        PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
        expectCleanEnd(saver);
        EXPECT_TRUE(logged().empty()) << "scheme " << scheme;
    }
}

TEST_F(PasswordProgram, OnWindows98TheOwnPasswordPromptClosesOnlyForTheRightPassword)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    SaverFolder folder({});
    storeGlobal(ownPassword, "secret");
    RunningProgram saver(folder.saver("/s"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    EXPECT_TRUE(staysOpenAfter(saver, saverWindow));
    // With the prompt open, keys and further close requests never close the saver.
    type(saverWindow, "x");
    PostMessageA(saverWindow, WM_CLOSE, closeRequest, closeRequest);
    type(saverWindow, "\bSecret\r");
    EXPECT_TRUE(staysOpenAfter(saver, saverWindow));
    // Only the exact stored password, ended with Enter, lets the run end.
    type(saverWindow, "secret\r");
    expectCleanEnd(saver);
}

TEST_F(PasswordProgram, TheOwnPasswordChangeTakesTheNewPasswordTypedTwiceAndEnds)
{
    SaverFolder folder({});
    storeGlobal(ownPassword);
    RunningProgram saver(folder.saver("/a 77"));
    HWND saverWindow = fullScreen(saver);
    ASSERT_NE(saverWindow, nullptr);
    // Typing waits for the scene so that the characters reach the prompt.
    ASSERT_TRUE(waitForSceneStart(saver, saverWindow));
    // The new password typed twice, each time ended with Enter.
    type(saverWindow, "tiger\rtiger\r");
    expectCleanEnd(saver);
    std::string stored;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", stored));
    unsigned char digest[passwordDigestCapacity];
    int length = passwordDigestCapacity;
    hashPassword("tiger", digest, &length);
    // The stored binary value is compared with the first 16 bytes of the digest.
    EXPECT_EQ(stored, std::string(reinterpret_cast<const char*>(digest), 16));
}

TEST_F(PasswordProgram, OnWindows98TheSystemPasswordChangeOpensTheRoutersDialog)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    // Makes the saver take the fake MPR.DLL copied beside it rather than the system's own.
    NativeDllOverride fakeRouter(saverFile, "mpr");
    SaverFolder folder({routerModule});
    storeGlobal(systemPassword);
    HWND parent = visibleWindow();
    RunningProgram saver(folder.saver("/a " + handleText(parent)));
    expectCleanEnd(saver);
    // The parent handle given on the command line is passed to the router unchanged.
    EXPECT_EQ(logged(), std::vector<std::string>{"PwdChangePasswordA SCRSAVE " +
                                                 handleText(parent) + " 0 00000000"});
}

TEST_F(PasswordProgram, OnWindows98AStaleParentGivesTheDialogTheForegroundWindow)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    NativeDllOverride fakeRouter(saverFile, "mpr");
    SaverFolder folder({routerModule});
    storeGlobal(systemPassword);
    HWND foreground = visibleWindow();
    RunningProgram saver(folder.saver("/a " + handleText(staleWindow())));
    expectCleanEnd(saver);
    // The dialog gets the foreground window from visibleWindow, not the destroyed handle given on
    // the command line.
    EXPECT_EQ(logged(), std::vector<std::string>{"PwdChangePasswordA SCRSAVE " +
                                                 handleText(foreground) + " 0 00000000"});
}

TEST_F(PasswordProgram, OnWindows98AMissingRouterIsReportedAndNothingChanges)
{
    ReportedWindowsVersion win98(saverFile, "win98");
    NativeDllOverride fakeRouter(saverFile, "mpr");
    // The router is overridden but not copied, so loading it fails.
    SaverFolder folder({});
    storeGlobal(systemPassword);
    RunningProgram saver(folder.saver("/a " + handleText(visibleWindow())));
    expectCleanEnd(saver, {{"Error", "Couldn't load MRP.DLL"}});
    EXPECT_TRUE(logged().empty());
}

// No Windows version is reported, and the fake router, though copied, is never called.
TEST_F(PasswordProgram, OnWindowsNTTheSystemPasswordChangeDoesNothing)
{
    SaverFolder folder({routerModule});
    storeGlobal(systemPassword);
    RunningProgram saver(folder.saver("/a " + handleText(visibleWindow())));
    expectCleanEnd(saver);
    EXPECT_TRUE(logged().empty());
}
