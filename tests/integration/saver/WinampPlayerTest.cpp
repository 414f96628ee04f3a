#include "WinampPlayer.h"
#include "ErrorBox.h"
#include "FatalFault.h"
#include "MusicState.h"
#include "ProgramLog.h"
#include "ProgramRun.h"
#include "RastbaseState.h"
#include "WinampSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* playerClass = "Winamp v1.x";
constexpr const char* playlist = "C:\\music\\song.mp3";
constexpr const char* oldVersion = "1fff";
// An installed player that cannot start: the folder does not exist.
constexpr const char* brokenInstall = "C:\\nowhere\\winamp.exe /UNINSTALL";
// The saver gives up on a player after nine seconds at the most.
constexpr DWORD constructionMs = 20000;
constexpr DWORD playerEndMs = 5000;

// The messages shown, and whether a player window was there as each one showed.
std::vector<ShownMessage> boxes;
std::vector<bool> playerShownWithBox;

int recordBox(HWND, const char* text, const char* caption, UINT)
{
    boxes.push_back({caption, text});
    playerShownWithBox.push_back(FindWindowA(playerClass, nullptr) != nullptr);
    return IDOK;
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

DWORD processOf(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

// A player made on a thread of its own, so that the test can start a player program while the
// saver looks for one. The player object stays until the test takes it.
class PlayerOnAThread
{
  public:
    PlayerOnAThread() { thread = CreateThread(nullptr, 0, construct, this, 0, nullptr); }
    ~PlayerOnAThread()
    {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
    PlayerOnAThread(const PlayerOnAThread&) = delete;
    PlayerOnAThread& operator=(const PlayerOnAThread&) = delete;

    // The player once it is made; null when its making has not ended in time.
    std::unique_ptr<WinampPlayer> take()
    {
        if (WaitForSingleObject(thread, constructionMs) != WAIT_OBJECT_0)
            return nullptr;
        return std::move(player);
    }

  private:
    static DWORD WINAPI construct(void* context)
    {
        auto* self = static_cast<PlayerOnAThread*>(context);
        self->player = std::make_unique<WinampPlayer>(playlist, 64.0f);
        return 0;
    }

    HANDLE thread = nullptr;
    std::unique_ptr<WinampPlayer> player;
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
        resetMusicState();
        errorBoxFunction = recordBox;
        boxes.clear();
        playerShownWithBox.clear();
        runChanges = {};
    }
    ~WinampPlayerTest() override
    {
        resetMusicState();
        resetRastbaseState();
        runChanges = {};
    }

    // The saver's wait for a running player is over at its first look, and the wait for the one
    // it starts has about eight seconds left.
    static void skipTheWaitForARunningPlayer()
    {
        musicState.winampWaitStart = tenthsOfSecondsNow() - 5;
    }

    WinampSetup setup;
    ProgramLog received{"MARVANE_FAKE_LOG", "marvane-winamp.log"};
};
} // namespace

TEST_F(WinampPlayerTest, ARunningPlayerIsFoundFadedInAndClosedAtTheEnd)
{
    RunningProgram winamp(WinampSetup::fakeCommand());
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    auto player = std::make_unique<WinampPlayer>(playlist, 64.0f);
    EXPECT_NE(player->playerWindow(), nullptr);
    player->play();
    player.reset();
    EXPECT_TRUE(winamp.waitForEnd(playerEndMs));
    EXPECT_EQ(received.lines(), expectedPlaySession({0, 6, 12, 19, 25, 32, 38, 44, 51, 57, 64}));
    EXPECT_TRUE(boxes.empty());
}

// A fatal end closes the player without the player object: the run's record keeps its window
// until the player has been asked to close.
TEST_F(WinampPlayerTest, TheRunNotesThePlayersWindowUntilItIsAskedToClose)
{
    RunningProgram winamp(WinampSetup::fakeCommand());
    HWND window = winamp.waitForWindow(playerClass);
    ASSERT_NE(window, nullptr);
    auto player = std::make_unique<WinampPlayer>(playlist, 64.0f);
    EXPECT_EQ(runChanges.musicPlayerWindow, window);
    player->play();
    EXPECT_EQ(runChanges.musicPlayerWindow, window);
    player.reset();
    EXPECT_EQ(runChanges.musicPlayerWindow, nullptr);
    EXPECT_TRUE(winamp.waitForEnd(playerEndMs));
}

TEST_F(WinampPlayerTest, ThePlayerClosesWithoutAPlayerObject)
{
    RunningProgram winamp(WinampSetup::fakeCommand());
    HWND window = winamp.waitForWindow(playerClass);
    ASSERT_NE(window, nullptr);
    WinampPlayer::postClose(window);
    EXPECT_TRUE(winamp.waitForEnd(playerEndMs));
    EXPECT_EQ(received.lines(), std::vector<std::string>{"close 1 1"});
}

TEST_F(WinampPlayerTest, WithNoPlayerRunningTheInstalledOneIsStartedHidden)
{
    WinampSetup::install(WinampSetup::fakeCommand("/UNINSTALL"));
    auto player = std::make_unique<WinampPlayer>(playlist, 255.0f);
    HWND window = player->playerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    player->play();
    player.reset();
    EXPECT_TRUE(playerWindowGone(playerEndMs));
    EXPECT_EQ(received.lines(),
              expectedPlaySession({0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}));
}

TEST_F(WinampPlayerTest, WithoutWinampThereIsNoMusicAndNoMessage)
{
    // Both waits have nearly run out: they count from the process's first look.
    musicState.winampWaitStart = tenthsOfSecondsNow() - 88;
    WinampPlayer player(playlist, 64.0f);
    EXPECT_EQ(player.playerWindow(), nullptr);
    player.play();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(received.lines().empty());
}

TEST_F(WinampPlayerTest, APlayerThatNeverAnswersIsNoPlayerAndNoMessage)
{
    RunningProgram winamp(WinampSetup::fakeCommand("silent"));
    ASSERT_NE(winamp.waitForWindow(playerClass), nullptr);
    WinampPlayer player(playlist, 64.0f);
    EXPECT_EQ(player.playerWindow(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// The player started by hand while the saver waited is the person's: it is found, played
// through and, like any player the saver plays through, closed at the end.
TEST_F(WinampPlayerTest, WhenTheInstalledPlayerCannotStartOneStartedMeanwhileIsFound)
{
    WinampSetup::install(brokenInstall);
    skipTheWaitForARunningPlayer();
    PlayerOnAThread construction;
    RunningProgram winamp(WinampSetup::fakeCommand());
    std::unique_ptr<WinampPlayer> player = construction.take();
    ASSERT_NE(player, nullptr) << "the saver still waits for a player";
    ASSERT_NE(player->playerWindow(), nullptr);
    EXPECT_EQ(processOf(player->playerWindow()), winamp.id());
    player.reset();
    EXPECT_TRUE(winamp.waitForEnd(playerEndMs));
    EXPECT_EQ(received.lines(), (std::vector<std::string>{"user 0 0", "close 1 1"}));
    EXPECT_TRUE(boxes.empty());
}

// Who started a player too old to play through decides whether it goes with the saver's
// message: the one the saver started is its own to close, the person's stays.
enum class Installed
{
    nothing,
    cannotStart,
    oldPlayer,
    // A program that ends without opening a player window.
    windowlessPlayer,
};

enum class PersonStarts
{
    nothing,
    beforeTheSaverLooks,
    whileTheSaverWaits,
};

struct OldPlayerCase
{
    const char* name;
    Installed installed;
    PersonStarts person;
    bool closed;
};

const OldPlayerCase oldPlayerCases[] = {
    {"StartedByThePersonItStays", Installed::nothing, PersonStarts::beforeTheSaverLooks, false},
    {"StartedByTheSaverItIsClosed", Installed::oldPlayer, PersonStarts::nothing, true},
    {"StartedByThePersonWhileTheInstalledOneCannotStartItStays", Installed::cannotStart,
     PersonStarts::whileTheSaverWaits, false},
    {"StartedByThePersonWhileTheInstalledOneOpensNoWindowItStays", Installed::windowlessPlayer,
     PersonStarts::whileTheSaverWaits, false},
};

class AnOldPlayer : public WinampPlayerTest, public testing::WithParamInterface<OldPlayerCase>
{
  protected:
    static void install(Installed installed)
    {
        switch (installed) {
        case Installed::nothing:
            return;
        case Installed::cannotStart:
            return WinampSetup::install(brokenInstall);
        case Installed::oldPlayer:
            return WinampSetup::install(WinampSetup::fakeCommand("1fff /UNINSTALL"));
        case Installed::windowlessPlayer:
            return WinampSetup::install(WinampSetup::fakeCommand("windowless /UNINSTALL"));
        }
    }

    // Makes the player as the case has the old player program started; the person's program
    // is kept in `personsPlayer`.
    std::unique_ptr<WinampPlayer> makePlayer()
    {
        install(GetParam().installed);
        switch (GetParam().person) {
        case PersonStarts::nothing:
            break;
        case PersonStarts::beforeTheSaverLooks:
            startPersonsPlayer();
            if (!personsPlayer->waitForWindow(playerClass))
                return nullptr;
            break;
        case PersonStarts::whileTheSaverWaits: {
            skipTheWaitForARunningPlayer();
            PlayerOnAThread construction;
            startPersonsPlayer();
            return construction.take();
        }
        }
        return std::make_unique<WinampPlayer>(playlist, 64.0f);
    }

    void startPersonsPlayer()
    {
        personsPlayer = std::make_unique<RunningProgram>(WinampSetup::fakeCommand(oldVersion));
    }

    std::unique_ptr<RunningProgram> personsPlayer;
};

TEST_P(AnOldPlayer, IsReportedAndDropped)
{
    std::unique_ptr<WinampPlayer> player = makePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerWindow(), nullptr);
    EXPECT_EQ(runChanges.musicPlayerWindow, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Winamp version too old. Please, install a newer one.");
    player->play();
    player.reset();
    if (GetParam().closed) {
        // Closed before the message, so that nothing is left behind however the message ends.
        EXPECT_FALSE(playerShownWithBox[0]);
        EXPECT_EQ(FindWindowA(playerClass, nullptr), nullptr);
        EXPECT_EQ(received.lines(), (std::vector<std::string>{"user 0 0", "close 1 1"}));
    } else {
        ASSERT_NE(personsPlayer, nullptr);
        EXPECT_TRUE(WinampSetup::playsOn(*personsPlayer, received)) << received.joined();
        EXPECT_EQ(received.lines(),
                  (std::vector<std::string>{"user 0 0", WinampSetup::playsOnLine}));
    }
}

INSTANTIATE_TEST_SUITE_P(Started, AnOldPlayer, testing::ValuesIn(oldPlayerCases),
                         [](const testing::TestParamInfo<OldPlayerCase>& info) {
                             return std::string(info.param.name);
                         });
