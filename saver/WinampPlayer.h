#pragma once
#include "MusicPlayer.h"

#include <windows.h>

// Plays a file through a Winamp player found by its window, started hidden when none runs, and
// driven by window messages. The player program ends with the scene.
class WinampPlayer : public MusicPlayer
{
  public:
    // The playlist is the Audio group's text, not owned; the volume runs 0..255.
    WinampPlayer(const char* playlist, float volume);
    ~WinampPlayer() override;

    // Loads the playlist, starts it and fades in to the volume over about a second.
    void play() override;
    void stop() override;
    void setVolume(float volume) override;

    HWND playerWindow() const { return player; }
    // Asks the player program to end without waiting for it; needs no player object, so a
    // fatal end can close it.
    static void postClose(HWND window);

  private:
    void checkVersion(bool startedHere);
    // False when the message could not be delivered or was not answered in time.
    bool send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer = nullptr);

    const char* playlist;
    float volume;
    HWND player = nullptr;
};
