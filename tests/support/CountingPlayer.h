#pragma once
#include "MusicPlayer.h"

#include <windows.h>

#include <mmsystem.h>

// A music player that only counts the MCI notifications (MM_MCINOTIFY) passed on to it.
class CountingPlayer : public MusicPlayer
{
  public:
    void onNotify() override { ++notifications; }
    int notifications = 0;
};
