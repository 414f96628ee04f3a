#pragma once

// What plays while a scene runs. The scene host makes one at the scene's start and deletes it
// at the end; the saver window passes MCI notifications on. The base plays nothing.
class MusicPlayer
{
  public:
    MusicPlayer() = default;
    virtual ~MusicPlayer() = default;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    virtual void play() {}
    virtual void stop() {}
    virtual void setVolume(float) {}
    // An MCI notification reached the saver window.
    virtual void onNotify() {}
};
