#pragma once
#include "SettingsGroup.h"

// Music playback: the player (1 audio CD, 2 Winamp) and its options.
class AudioSettings : public SettingsGroup
{
  public:
    explicit AudioSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    int settingsMusicPlayback;
    int option;
    int cdRandom;
    int cdRepeat;
    char winampPlaylist[512];
    int winampVolume;
};
