#include "MusicState.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <cstring>

namespace {
DWORD answerEverything(const char*, char* reply, unsigned replySize, HWND)
{
    std::strncpy(reply, "stand-in", replySize);
    return 0;
}
} // namespace

// The players' commands reach the system's MCI once a test's stand-in is taken away; an unknown
// command comes back as the system's error, with no stale reply left from the one before.
TEST(MciSend, CommandsGoToTheSystemsMciAfterAReset)
{
    musicState.send = answerEverything;
    EXPECT_EQ(sendMci("status cdaudio mode"), 0u);
    EXPECT_STREQ(musicState.reply, "stand-in");
    resetMusicState();
    std::strcpy(musicState.reply, "stale");
    EXPECT_EQ(sendMci("marvane cdaudio"), static_cast<DWORD>(MCIERR_UNRECOGNIZED_COMMAND));
    EXPECT_STREQ(musicState.reply, "");
}
