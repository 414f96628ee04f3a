#pragma once
#include "MusicPlayer.h"

#include <windows.h>

// Plays the tracks of an audio CD one at a time through MCI command strings, in turn or at
// random, once or over and over. Each track's end notifies the window, which starts the next.
class CdAudioPlayer : public MusicPlayer
{
  public:
    // Room for 31 tracks and the end of the disc.
    static constexpr int positionCount = 32;
    static constexpr int positionTextSize = 16;

    CdAudioPlayer(bool repeat, bool random, HWND notifyWindow);
    ~CdAudioPlayer() override;

    void play() override;
    void stop() override;
    void onNotify() override;
    // Stops and closes the device, on a thread of its own for a limited time (a drive's driver
    // may never answer); needs no player, so a fatal end can give the device back too.
    static void stopAndCloseDevice();

    bool isReady() const { return ready; }
    int trackCount() const { return tracks; }
    int currentTrack() const { return current; }

  private:
    struct Position
    {
        bool played;
        char text[positionTextSize];
    };

    bool openDevice();
    bool playNextUnplayed();

    HWND notifyWindow;
    bool ready = false;
    bool repeat;
    bool random;
    Position positions[positionCount] = {};
    int tracks = 0;
    int current = 0;
};
