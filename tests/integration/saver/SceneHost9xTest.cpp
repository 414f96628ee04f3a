// Runs with Wine reporting Windows 98 to this program (MARVANE_WINDOWS_VERSION, read by the
// launcher).
#include "ApplicationObject.h"
#include "ErrorBox.h"
#include "OverlayList.h"
#include "PasswordPrompt.h"
#include "ProgramRun.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "SceneHost.h"
#include "SettingsRegistry.h"
#include "WindowsVersion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {
// The tests switch the per-user screen-saver password on and off through this value under
// HKEY_CURRENT_USER; with it off, a close request closes at once whatever the scheme, as
// WithTheDesktopPasswordOffACloseRequestClosesAtOnce checks.
constexpr const char* desktopKey = "Control Panel\\Desktop";
constexpr const char* usePasswordValue = "ScreenSaveUsePassword";
// The fixture destructor frees a module of this name if one is loaded, so the next test loads it
// again from its own DLL directory.
constexpr const char* passwordModule = "PASSWORD.CPL";

// Values written to passwordProtectionScheme: 0 opens the host's own prompt, 1 calls the system
// verify routine, and 2 is a value the host acts on in neither way.
enum Scheme
{
    ownPassword = 0,
    systemPassword = 1,
    unknownScheme = 2,
};

// Namespace-wide because recordBox is a plain function that cannot capture; each fixture
// constructor clears it, so messages never carry over between tests.
std::vector<ShownMessage> boxes;

// Installed as errorBoxFunction so no dialog waits for a user; every message counts as answered
// with OK.
int recordBox(HWND, const char* text, const char* caption, UINT)
{
    boxes.push_back({caption, text});
    return IDOK;
}

// GetTempPathA returns the folder with a trailing backslash, so the name is appended directly.
std::string tempPath(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

// The REG_SZ length of 2 covers "1" and its terminating zero; turning the password off deletes the
// value rather than storing another one.
void setDesktopPassword(bool on)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, desktopKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    if (on)
        RegSetValueExA(key, usePasswordValue, 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    else
        RegDeleteValueA(key, usePasswordValue);
    RegCloseKey(key);
}

int overlayCount()
{
    int count = 0;
    // Walks the singly linked overlay list from its head through next until null.
    for (SceneElement* element = overlayList.head; element; element = element->next)
        ++count;
    return count;
}

class SceneHost9xTest : public testing::Test
{
  protected:
    // Members are built before this body runs, so app, rasterizer and host already exist when the
    // settings tree is deleted. The default answer is a refusal, so a test reaches the accepted
    // path only by calling answer("accept").
    SceneHost9xTest()
    {
        deleteSettingsTree();
        ApplicationObject::current = &app;
        app.saverMode = true;
        window = CreateWindowExA(0, "STATIC", "saver", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 nullptr, nullptr);
        setDesktopPassword(true);
        errorBoxFunction = recordBox;
        boxes.clear();
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", logPath.c_str());
        SetEnvironmentVariableA("MARVANE_FAKE_VERIFY", answerPath.c_str());
        answer("refuse");
    }
    // SetDllDirectoryA(nullptr) restores the default DLL search order after provideFakeModule or
    // the broken-module test changed it.
    ~SceneHost9xTest() override
    {
        if (HMODULE module = GetModuleHandleA(passwordModule))
            FreeLibrary(module);
        SetDllDirectoryA(nullptr);
        resetOverlayList();
        if (IsWindow(window))
            DestroyWindow(window);
        setDesktopPassword(false);
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", nullptr);
        SetEnvironmentVariableA("MARVANE_FAKE_VERIFY", nullptr);
        DeleteFileA(logPath.c_str());
        DeleteFileA(answerPath.c_str());
        ApplicationObject::current = nullptr;
        resetRastbaseState();
        deleteSettingsTree();
    }

    // Truncates first, so each call replaces the previous answer rather than appending to it.
    void answer(const char* text) { std::ofstream(answerPath, std::ios::trunc) << text; }

    // The system's verify routine is found where the fakes are built.
    void provideFakeModule() { SetDllDirectoryA(builtProgram("fakes9x").c_str()); }

    // One entry per line of the log; when the file does not exist the stream fails and the result
    // is empty.
    std::vector<std::string> logged() const
    {
        std::vector<std::string> lines;
        std::ifstream log(logPath);
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    ApplicationObject app;
    RecordingRasterizer rasterizer;
    // Declared after rasterizer because members are initialised in declaration order and the host
    // is handed its address.
    SceneHost host{&rasterizer};
    HWND window = nullptr;
    std::string logPath = tempPath("marvane-host9x.log");
    std::string answerPath = tempPath("marvane-host9x-answer.txt");
};
} // namespace

TEST_F(SceneHost9xTest, RunsAsWindows98)
{
    // Guards the rest of the suite: every other test here expects the Windows 9x close path.
    EXPECT_FALSE(isWindowsNT());
}

TEST_F(SceneHost9xTest, WithTheDesktopPasswordOffACloseRequestClosesAtOnce)
{
    setDesktopPassword(false);
    app.global->passwordProtectionScheme = ownPassword;
    host.requestClose(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(overlayList.head, nullptr);
}

// The first request also clears suspension; the second request adds no second prompt, so exactly
// one overlay remains and the window stays open.
TEST_F(SceneHost9xTest, TheOwnPasswordOpensOnePromptHoweverOftenClosingIsAsked)
{
    app.global->passwordProtectionScheme = ownPassword;
    host.setSuspended(true);
    host.requestClose(window);
    EXPECT_FALSE(host.isSuspended());
    host.requestClose(window);
    EXPECT_TRUE(IsWindow(window));
    ASSERT_EQ(overlayCount(), 1);
    auto* prompt = dynamic_cast<PasswordPrompt*>(overlayList.head);
    ASSERT_NE(prompt, nullptr);
    EXPECT_STREQ(prompt->promptText(), "Please enter your Marvane password:");
}

TEST_F(SceneHost9xTest, APasswordChangeOpensNoVerifyPrompt)
{
    app.saverMode = false;
    app.passwordChangeMode = true;
    app.global->passwordProtectionScheme = ownPassword;
    host.requestClose(window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(overlayList.head, nullptr);
}

TEST_F(SceneHost9xTest, TheSystemPasswordAcceptedClosesWithTheScreenHandedBack)
{
    provideFakeModule();
    answer("accept");
    app.global->passwordProtectionScheme = systemPassword;
    host.requestClose(window);
    EXPECT_FALSE(IsWindow(window));
    // The screen is handed back once before verifying and stays handed back, since the window
    // closes.
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"setPassThrough(1)"});
    EXPECT_EQ(logged(), std::vector<std::string>{"VerifyScreenSavePwd window"});
}

TEST_F(SceneHost9xTest, TheSystemPasswordRefusedTakesTheScreenBackAndGoesOn)
{
    provideFakeModule();
    app.global->passwordProtectionScheme = systemPassword;
    host.requestClose(window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(rasterizer.describeCalls(),
              (std::vector<std::string>{"setPassThrough(1)", "setPassThrough(0)"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SceneHost9xTest, AMissingPasswordModuleIsReportedAndNeverLocksTheUserOut)
{
    // No DLL directory is set here, so loading the module fails; the host reports it and closes
    // anyway.
    app.global->passwordProtectionScheme = systemPassword;
    host.requestClose(window);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Password CPL couldn't be found");
}

TEST_F(SceneHost9xTest, APasswordModuleWithoutItsRoutineIsReportedAndTheSaverCloses)
{
    // The router stand-in has no verify routine: as a damaged control-panel module.
    std::string folder = tempPath("marvane-broken-cpl");
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string module = folder + "\\" + passwordModule;
    CopyFileA(builtProgram("fakes9x\\MPR.DLL").c_str(), module.c_str(), FALSE);
    // Cleanup runs before the expectations so a failing ASSERT, which returns early, cannot leave
    // the folder behind; the module is freed first because Windows will not delete a loaded DLL.
    SetDllDirectoryA(folder.c_str());
    app.global->passwordProtectionScheme = systemPassword;
    host.requestClose(window);
    if (HMODULE loaded = GetModuleHandleA(passwordModule))
        FreeLibrary(loaded);
    DeleteFileA(module.c_str());
    RemoveDirectoryA(folder.c_str());
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Couldn't get system password verify routine");
}

TEST_F(SceneHost9xTest, AnUnknownSchemeNeitherAsksNorCloses)
{
    provideFakeModule();
    app.global->passwordProtectionScheme = unknownScheme;
    host.requestClose(window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(overlayList.head, nullptr);
    // No call reaches the rasterizer and the verify log stays empty: the scheme is neither
    // verified nor prompted for.
    EXPECT_TRUE(rasterizer.calls.empty());
    EXPECT_TRUE(logged().empty());
}
