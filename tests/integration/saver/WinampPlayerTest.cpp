#include "WinampPlayer.h"
#include "ErrorBox.h"
#include "FatalFault.h"
#include "MusicState.h"
#include "ProgramRun.h"
#include "RastbaseState.h"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* uninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
constexpr const char* playlist = "C:\\music\\song.mp3";

std::vector<ShownMessage> boxes;

int recordBox(HWND, const char* text, const char* caption, UINT)
{
    boxes.push_back({caption, text});
    return IDOK;
}

std::string tempFile(const char* name)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + name;
}

std::string fakeWinamp(const char* arguments = "")
{
    return "\"" + builtProgram("fake_winamp.exe") + "\" " + arguments;
}

void setUninstallString(const std::string& text)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, uninstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, "UninstallString", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

bool playerWindowGone(DWORD timeoutMs)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (!FindWindowA(playerClass, nullptr))
            return true;
        Sleep(50);
    }
    return false;
}

long tenthsOfSecondsNow()
{
    return static_cast<long>(GetTickCount() / 100);
}

// A player made on a thread of its own, so the test can act while it waits for the window.
class PlayerOnAThread
{
  public:
    PlayerOnAThread()
    {
        thread = CreateThread(nullptr, 0, construct, this, 0, nullptr);
        WaitForSingleObject(looking, INFINITE);
    }
    ~PlayerOnAThread()
    {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        CloseHandle(looking);
    }
    PlayerOnAThread(const PlayerOnAThread&) = delete;
    PlayerOnAThread& operator=(const PlayerOnAThread&) = delete;

    // Once the player is made.
    HWND playerWindow()
    {
        WaitForSingleObject(thread, INFINITE);
        return window;
    }

  private:
    static DWORD WINAPI construct(void* context)
    {
        auto* self = static_cast<PlayerOnAThread*>(context);
        SetEvent(self->looking);
        WinampPlayer player(playlist, 64.0f);
        self->window = player.playerWindow();
        return 0;
    }

    HANDLE looking = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = nullptr;
    HWND window = nullptr;
};

// Version query, playlist, start, the fade-in through whole volumes, and the close.
std::vector<std::string> expectedPlaySession(std::initializer_list<int> fade)
{
    std::vector<std::string> lines = {"user 0 0", "user 0 101",
                                      "copydata 100 18 C:\\music\\song.mp3", "user 0 102"};
    for (int volume : fade)
        lines.push_back("user " + std::to_string(volume) + " 122");
    lines.push_back("close 1 1");
    return lines;
}

class WinampPlayerTest : public testing::Test
{
  protected:
    WinampPlayerTest()
    {
        DeleteFileA(logPath.c_str());
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", logPath.c_str());
        errorBoxFunction = recordBox;
        boxes.clear();
        runChanges = {};
    }
    ~WinampPlayerTest() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, uninstallKey);
        SetEnvironmentVariableA("MARVANE_FAKE_LOG", nullptr);
        DeleteFileA(logPath.c_str());
        resetMusicState();
        resetRastbaseState();
        runChanges = {};
    }

    // What the player window received, one message a line.
    std::vector<std::string> received() const
    {
        std::vector<std::string> lines;
        std::ifstream log(logPath);
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    std::string logPath = tempFile("marvane-winamp.log");
};
} // namespace

TEST_F(WinampPlayerTest, ARunningPlayerIsFoundFadedInAndClosedAtTheEnd)
{
    RunningProgram winamp(fakeWinamp());
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    auto player = std::make_unique<WinampPlayer>(playlist, 64.0f);
    EXPECT_NE(player->playerWindow(), nullptr);
    player->play();
    player.reset();
    EXPECT_TRUE(winamp.waitForEnd(5000));
    EXPECT_EQ(received(), expectedPlaySession({0, 6, 12, 19, 25, 32, 38, 44, 51, 57, 64}));
    EXPECT_TRUE(boxes.empty());
}

// A fatal end closes the player without the player object: the run's record keeps its window
// until the player has been asked to close.
TEST_F(WinampPlayerTest, TheRunNotesThePlayersWindowUntilItIsAskedToClose)
{
    RunningProgram winamp(fakeWinamp());
    HWND window = winamp.waitForWindow(playerClass);
    ASSERT_NE(window, nullptr);
    auto player = std::make_unique<WinampPlayer>(playlist, 64.0f);
    EXPECT_EQ(runChanges.musicPlayerWindow, window);
    player->play();
    EXPECT_EQ(runChanges.musicPlayerWindow, window);
    player.reset();
    EXPECT_EQ(runChanges.musicPlayerWindow, nullptr);
    EXPECT_TRUE(winamp.waitForEnd(5000));
}

TEST_F(WinampPlayerTest, ThePlayerClosesWithoutAPlayerObject)
{
    RunningProgram winamp(fakeWinamp());
    HWND window = winamp.waitForWindow(playerClass);
    ASSERT_NE(window, nullptr);
    WinampPlayer::postClose(window);
    EXPECT_TRUE(winamp.waitForEnd(5000));
    EXPECT_EQ(received(), std::vector<std::string>{"close 1 1"});
}

TEST_F(WinampPlayerTest, WithNoPlayerRunningTheInstalledOneIsStartedHidden)
{
    setUninstallString(fakeWinamp("/UNINSTALL"));
    auto player = std::make_unique<WinampPlayer>(playlist, 255.0f);
    HWND window = player->playerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    player->play();
    player.reset();
    EXPECT_TRUE(playerWindowGone(5000));
    EXPECT_EQ(received(), expectedPlaySession({0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}));
}

TEST_F(WinampPlayerTest, AnOldPlayerIsReportedAndLeftAlone)
{
    RunningProgram winamp(fakeWinamp("1fff"));
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    WinampPlayer player(playlist, 64.0f);
    EXPECT_EQ(player.playerWindow(), nullptr);
    EXPECT_EQ(runChanges.musicPlayerWindow, nullptr);
    player.play();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Winamp version too old. Please, install a newer one.");
    EXPECT_EQ(received(), std::vector<std::string>{"user 0 0"});
}

TEST_F(WinampPlayerTest, WithoutWinampThereIsNoMusicAndNoMessage)
{
    // Both waits have nearly run out: they count from the process's first look.
    musicState.winampWaitStart = tenthsOfSecondsNow() - 88;
    WinampPlayer player(playlist, 64.0f);
    EXPECT_EQ(player.playerWindow(), nullptr);
    player.play();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(received().empty());
}

TEST_F(WinampPlayerTest, APlayerThatNeverAnswersIsNoPlayerAndNoMessage)
{
    RunningProgram winamp(fakeWinamp("silent"));
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    WinampPlayer player(playlist, 64.0f);
    EXPECT_EQ(player.playerWindow(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WinampPlayerTest, WhenTheInstalledPlayerCannotStartOneStartedMeanwhileIsFound)
{
    setUninstallString("C:\\nowhere\\winamp.exe /UNINSTALL");
    // The wait for a running player is over at its first look; the wait for the started one
    // has about eight seconds left.
    musicState.winampWaitStart = tenthsOfSecondsNow() - 5;
    PlayerOnAThread construction;
    RunningProgram winamp(fakeWinamp());
    HWND started = winamp.waitForWindow(playerClass);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(construction.playerWindow(), started);
    EXPECT_TRUE(winamp.waitForEnd(5000));
    EXPECT_EQ(received(), (std::vector<std::string>{"user 0 0", "close 1 1"}));
}
