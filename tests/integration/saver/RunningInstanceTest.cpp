#include "RunningInstance.h"
#include "ApplicationObject.h"
#include "SaverApp.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr const char* answeringClass = "MarvaneTestAnsweringWindow";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";

// What the stand-in for a running instance answers, and what it was asked.
struct OtherInstance
{
    LRESULT reply = 0;
    int queries = 0;
    WPARAM closeW = 0;
    LPARAM closeL = 0;
    int closes = 0;
} other;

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

void registerClass(const char* name)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = answeringProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

// Records which mode ran instead of running it.
class RecordingSaverApp : public SaverApp
{
  public:
    using SaverApp::SaverApp;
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
    HWND found = reinterpret_cast<HWND>(1);
    EXPECT_EQ(findRunningInstance(found), 0);
}

TEST_F(RunningInstance, StoredHandleThatIsNoWindowRepliesZero)
{
    storeSceneWindow(reinterpret_cast<HWND>(0x7ff0));
    HWND found = nullptr;
    EXPECT_EQ(findRunningInstance(found), 0);
}

TEST_F(RunningInstance, FullScreenWindowFoundByClassCountsAs6403)
{
    HWND saver = makeWindow(saverWindowClass);
    ASSERT_NE(saver, nullptr);
    HWND found = nullptr;
    EXPECT_EQ(findRunningInstance(found), 6403);
    EXPECT_EQ(found, saver);
    EXPECT_EQ(other.queries, 0);
}

TEST_F(RunningInstance, StoredWindowIsAskedAndItsReplyReturned)
{
    HWND scene = makeWindow(answeringClass);
    ASSERT_NE(scene, nullptr);
    storeSceneWindow(scene);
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
    storeSceneWindow(makeWindow(answeringClass));
    other.reply = 6402;
    for (std::string line : {"/s", "/a 77"}) {
        other.closes = 0;
        RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
        DWORD start = GetTickCount();
        EXPECT_EQ(saver.run(), 0) << line;
        EXPECT_GE(GetTickCount() - start, 1400u) << "waits for the other instance to close";
        EXPECT_EQ(other.closes, 1) << line;
        EXPECT_EQ(other.closeW, 291u) << line;
        EXPECT_EQ(other.closeL, 291) << line;
        EXPECT_EQ(saver.ran, "saver;") << line;
    }
}

TEST_F(RunningInstance, NewPreviewBringsTheRunningOneToFrontAndEnds)
{
    storeSceneWindow(makeWindow(answeringClass));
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
    std::string line = "/a 77";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    EXPECT_EQ(saver.ran, "saver;");
    EXPECT_TRUE(app->passwordChangeMode);
}

TEST_F(RunningInstance, PasswordChangeWithAnUnknownSchemeDoesNothing)
{
    app->global->passwordProtectionScheme = 5;
    std::string line = "/a 77";
    RecordingSaverApp saver(GetModuleHandleA(nullptr), line.data());
    saver.run();
    EXPECT_EQ(saver.ran, "");
}
