/*
 * Tests the CD-audio player against a scripted drive. The fixture swaps `musicState.send` for
 * `scriptedSend`, which answers each MCI command string from `drive.replies` and records the
 * command, the window to notify and whether `runChanges.cdAudioOpen` was set when it went out.
 * Constructing a player runs the opening sequence, `play` and `onNotify` send one play command per
 * track, and destruction stops and closes the drive. The tests cover plain, repeating and random
 * track order, drives or discs that are not ready, the run's record of the open device, and a stop
 * that hangs. `drive`, `runChanges` and the give-back state are globals, so the constructor and
 * destructor reset them around each test.
 */
#include "CdAudioPlayer.h"
#include "DeviceGiveBack.h"
#include "FatalFault.h"
#include "MusicState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
// A nonzero handle that is only passed along and compared, never used as a window.
const HWND sceneWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
// Far longer than an end waits on a drive.
constexpr DWORD stopHangsMs = 10000;

// An audio-CD drive behind the MCI send function: it answers from a table and records every
// command with the window that is to be notified.
struct ScriptedDrive
{
    // Keyed by the exact command text. Any command not in the table gets an empty reply.
    std::map<std::string, std::string> replies;
    std::vector<std::string> commands;
    std::vector<HWND> callbacks;
    // Whether the run's record noted the device open as each command went out.
    std::vector<bool> notedOpen;
    // Set: the stop answers only once it is signalled (or after a long while), as a driver that
    // hangs; the close, once sent, signals `closed`.
    HANDLE stopAnswers = nullptr;
    HANDLE closed = nullptr;
};

// Global because `scriptedSend` is a plain function with no context to hold it.
ScriptedDrive drive;

DWORD scriptedSend(const char* command, char* reply, unsigned replySize, HWND callback)
{
    drive.commands.push_back(command);
    drive.callbacks.push_back(callback);
    // Recorded before answering, so a command's note shows the state while it was in flight.
    drive.notedOpen.push_back(runChanges.cdAudioOpen != 0);
    auto found = drive.replies.find(command);
    std::string answer = found == drive.replies.end() ? "" : found->second;
    // `snprintf` cuts the answer to `replySize - 1` characters and always terminates it.
    std::snprintf(reply, replySize, "%s", answer.c_str());
    if (drive.stopAnswers && std::strcmp(command, "stop cdaudio") == 0)
        WaitForSingleObject(drive.stopAnswers, stopHangsMs);
    if (drive.closed && std::strcmp(command, "close cdaudio") == 0)
        SetEvent(drive.closed);
    return 0;
}

void insertDisc(const char* tracks)
{
    // The four replies the opening sequence reads. The position is where the last track's play
    // ends.
    drive.replies = {{"open cdaudio shareable", "1"},
                     {"status cdaudio media present", "true"},
                     {"status cdaudio number of tracks", tracks},
                     {"status cdaudio position", "05:04:12:55"}};
}

std::string playCommand(int track, const char* to)
{
    // A tmsf position. For example, `playCommand(2, "3:00:00:00")` gives "play cdaudio from
    // 2:00:00:00 to 3:00:00:00 notify".
    return "play cdaudio from " + std::to_string(track) + ":00:00:00 to " + to + " notify";
}

std::string playTrack(int track)
{
    // Each track except the last plays to the start of the next one.
    return playCommand(track, (std::to_string(track + 1) + ":00:00:00").c_str());
}

class CdAudioPlayerTest : public testing::Test
{
  protected:
    CdAudioPlayerTest()
    {
        drive = {};
        // The send hook must be in place before any player is built, or the opening commands would
        // not reach the script.
        musicState.send = scriptedSend;
        insertDisc("5");
        runChanges = {};
        resetDeviceGiveBack();
    }
    ~CdAudioPlayerTest() override
    {
        resetMusicState();
        runChanges = {};
        resetDeviceGiveBack();
    }

    // The commands sent since the last call.
    std::vector<std::string> sentSince()
    {
        // `seen` marks the commands already handed out, so repeated calls return disjoint slices.
        std::vector<std::string> sent(drive.commands.begin() + seen, drive.commands.end());
        seen = drive.commands.size();
        return sent;
    }

    // The tracks played by the player's start and then `notifications` track ends.
    std::vector<int> tracksPlayed(CdAudioPlayer& player, int notifications)
    {
        // Discards everything earlier, so only play commands are parsed. `atoi` reads the track
        // number after the fixed prefix.
        sentSince();
        player.play();
        for (int i = 0; i < notifications; ++i)
            player.onNotify();
        std::vector<int> tracks;
        for (const std::string& command : sentSince())
            tracks.push_back(std::atoi(command.c_str() + std::strlen("play cdaudio from ")));
        return tracks;
    }

    size_t seen = 0;
};

// The order the constructor must send them in: open, check for a disc, switch to tmsf, count
// tracks, then seek to the end to read the disc's end position.
const std::vector<std::string> openingCommands = {
    "open cdaudio shareable",       "status cdaudio media present",
    "set cdaudio time format tmsf", "status cdaudio number of tracks",
    "seek cdaudio to end",          "status cdaudio position",
};

struct NotReadyCase
{
    const char* what;
    const char* reply;
    std::string answer;
    size_t commandsSent;
};

// A failing reply ends the opening early. Any open reply other than "1" stops after 1 command, a
// disc that is not present after 2, and a zero or unreadable track count after 4. Nothing further
// is sent on play, notify, stop or destruction.
const NotReadyCase notReadyCases[] = {
    {"another device already open", "open cdaudio shareable", "2", 1},
    {"no device", "open cdaudio shareable", "", 1},
    {"no disc", "status cdaudio media present", "false", 2},
    {"a disc without tracks", "status cdaudio number of tracks", "0", 4},
    {"an unreadable track count", "status cdaudio number of tracks", "none", 4},
};
} // namespace

TEST_F(CdAudioPlayerTest, OpensTheDriveAndReadsTheDiscWithoutNotification)
{
    CdAudioPlayer player(false, false, sceneWindow);
    EXPECT_TRUE(player.isReady());
    EXPECT_EQ(player.trackCount(), 5);
    EXPECT_EQ(sentSince(), openingCommands);
    for (HWND callback : drive.callbacks)
        EXPECT_EQ(callback, nullptr);
}

TEST_F(CdAudioPlayerTest, PlaysOneTrackAtATimeTheLastToTheEndOfTheDisc)
{
    CdAudioPlayer player(false, false, sceneWindow);
    sentSince();
    player.play();
    // Four track ends after the start give five plays, and the fifth runs to the disc's end
    // position.
    for (int i = 0; i < 4; ++i)
        player.onNotify();
    std::vector<std::string> expected = {playTrack(1), playTrack(2), playTrack(3), playTrack(4),
                                         playCommand(5, "05:04:12:55")};
    EXPECT_EQ(sentSince(), expected);
    EXPECT_EQ(drive.callbacks.back(), sceneWindow);
}

TEST_F(CdAudioPlayerTest, WithoutRepeatTheDiscFallsSilentAfterTheLastTrack)
{
    CdAudioPlayer player(false, false, sceneWindow);
    // Seven notifications follow only five tracks: the two extra ones send nothing.
    EXPECT_EQ(tracksPlayed(player, 7), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CdAudioPlayerTest, WithRepeatTheFirstTrackFollowsTheLast)
{
    CdAudioPlayer player(true, false, sceneWindow);
    // Eleven notifications after the start give twelve plays, wrapping from 5 back to 1.
    EXPECT_EQ(tracksPlayed(player, 11), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}));
}

TEST_F(CdAudioPlayerTest, RandomPlaysEveryTrackOnceBeforeAnyTwice)
{
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        // Several seeds, so the no-repeat rule is not checked against just one random order.
        std::srand(seed);
        CdAudioPlayer player(true, true, sceneWindow);
        std::vector<int> played = tracksPlayed(player, 9);
        ASSERT_EQ(played.size(), 10u) << "seed " << seed;
        for (int round = 0; round < 2; ++round) {
            // Each run of five plays must be a permutation of the five tracks.
            std::set<int> tracks(played.begin() + round * 5, played.begin() + round * 5 + 5);
            EXPECT_EQ(tracks, (std::set<int>{1, 2, 3, 4, 5})) << "seed " << seed;
        }
    }
}

TEST_F(CdAudioPlayerTest, StopsAndClosesTheDriveWhenDestroyed)
{
    {
        CdAudioPlayer player(false, false, sceneWindow);
        player.play();
        sentSince();
        player.stop();
    }
    EXPECT_EQ(sentSince(),
              (std::vector<std::string>{"stop cdaudio", "stop cdaudio", "close cdaudio"}));
}

TEST_F(CdAudioPlayerTest, WithoutADriveOrDiscNothingMoreIsSent)
{
    for (const NotReadyCase& c : notReadyCases) {
        // Fresh drive and command index per case, so `commandsSent` counts only this player.
        drive = {};
        seen = 0;
        insertDisc("5");
        drive.replies[c.reply] = c.answer;
        {
            CdAudioPlayer player(true, true, sceneWindow);
            EXPECT_FALSE(player.isReady()) << c.what;
            player.play();
            player.onNotify();
            player.stop();
        }
        EXPECT_EQ(drive.commands.size(), c.commandsSent) << c.what;
    }
}

TEST_F(CdAudioPlayerTest, ALongDiscKeepsToItsTableAndPlaysOnToTheEnd)
{
    insertDisc("40");
    CdAudioPlayer player(false, false, sceneWindow);
    // Forty tracks are capped at 31. The 35 notifications still yield only 31 plays, the last
    // running to the end.
    EXPECT_EQ(player.trackCount(), 31);
    std::vector<int> played = tracksPlayed(player, 35);
    ASSERT_EQ(played.size(), 31u);
    EXPECT_EQ(drive.commands.back(), playCommand(31, "05:04:12:55"));
}

TEST_F(CdAudioPlayerTest, AnOverlongPositionReplyIsCut)
{
    // After three notifications track 4 is playing. The fourth plays track 5 to the end position,
    // which is cut to 15 characters.
    drive.replies["status cdaudio position"] = std::string(200, '9');
    CdAudioPlayer player(false, false, sceneWindow);
    player.play();
    for (int i = 0; i < 3; ++i)
        player.onNotify();
    sentSince();
    player.onNotify();
    EXPECT_EQ(sentSince(), std::vector<std::string>{playCommand(5, std::string(15, '9').c_str())});
}

// A fatal end stops and closes the device without the player: the run's record says whether
// the device is open, from before it opens until the player has closed it.
TEST_F(CdAudioPlayerTest, TheRunNotesTheOpenDeviceUntilThePlayerHasClosedIt)
{
    {
        CdAudioPlayer player(false, false, sceneWindow);
        // True on the very first command, so the device is noted open before the open goes out.
        EXPECT_TRUE(drive.notedOpen.front());
        EXPECT_TRUE(runChanges.cdAudioOpen);
        player.play();
        player.stop();
        EXPECT_TRUE(runChanges.cdAudioOpen);
    }
    EXPECT_FALSE(runChanges.cdAudioOpen);
    // The close itself still went out while the device was noted open.
    EXPECT_TRUE(drive.notedOpen[drive.commands.size() - 1]) << "noted until after the close";
}

TEST_F(CdAudioPlayerTest, ADeviceThePlayerDoesNotCloseIsNotNoted)
{
    // Each player is destroyed at the end of its iteration. Only the replies are reset between
    // cases.
    for (const NotReadyCase& c : notReadyCases) {
        insertDisc("5");
        drive.replies[c.reply] = c.answer;
        CdAudioPlayer player(false, false, sceneWindow);
        EXPECT_FALSE(runChanges.cdAudioOpen) << c.what;
    }
}

TEST_F(CdAudioPlayerTest, TheDeviceStopsAndClosesWithoutAPlayer)
{
    // Static: sends stop then close with no player at all.
    CdAudioPlayer::stopAndCloseDevice();
    EXPECT_EQ(sentSince(), (std::vector<std::string>{"stop cdaudio", "close cdaudio"}));
}

TEST_F(CdAudioPlayerTest, ADriveThatAnswersLeavesNothingRunning)
{
    {
        CdAudioPlayer player(false, false, sceneWindow);
    }
    EXPECT_FALSE(deviceGiveBackLeftRunning());
}

// A drive whose stop never answers holds the player's end only for a while: the close waits
// behind the stop, the device is no longer noted open, and the process is to end at once.
TEST_F(CdAudioPlayerTest, ADriveWhoseStopNeverAnswersHoldsTheEndOnlyAWhile)
{
    // Manual-reset events, not signalled to start with.
    drive.stopAnswers = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    drive.closed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        CdAudioPlayer player(false, false, sceneWindow);
        sentSince();
    }
    // Only the stop went out before destruction returned, while the close waits behind it off this
    // thread.
    EXPECT_EQ(sentSince(), std::vector<std::string>{"stop cdaudio"});
    EXPECT_FALSE(runChanges.cdAudioOpen);
    EXPECT_TRUE(deviceGiveBackLeftRunning());
    resetDeviceGiveBack();
    EXPECT_FALSE(deviceGiveBackLeftRunning());
    // The driver answers at last: its thread sends the close and ends before the next test.
    SetEvent(drive.stopAnswers);
    // The close comes once the stop answers, and the wait gives it up to `stopHangsMs`. The
    // handles are closed only after it.
    EXPECT_EQ(WaitForSingleObject(drive.closed, stopHangsMs), WAIT_OBJECT_0);
    CloseHandle(drive.stopAnswers);
    CloseHandle(drive.closed);
}
