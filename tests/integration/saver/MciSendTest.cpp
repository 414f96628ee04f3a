#include "CdAudioPlayer.h"
#include "MusicState.h"

#include <gtest/gtest.h>

// This machine has no audio-CD drive: the real MCI device answers, and the player stays silent.
TEST(CdAudioDrive, WithoutADiscThePlayerStaysSilent)
{
    resetMusicState();
    CdAudioPlayer player(true, true, nullptr);
    EXPECT_FALSE(player.isReady());
    player.play();
    player.onNotify();
}
