/*
 * Sets the Audio group's defaults, which the constructor applies before any load, and lists its
 * six values under their stored names.
 */
#include "AudioSettings.h"

#include <cstdio>

AudioSettings::AudioSettings(const char* basePath) : SettingsGroup(basePath, "Audio")
{
    resetDefaults();
}

void AudioSettings::resetDefaults()
{
    option = 0;
    cdRandom = 0;
    cdRepeat = 0;
    settingsMusicPlayback = 0;
    // snprintf with %s cuts the text to 511 characters and always ends it with a zero.
    std::snprintf(winampPlaylist, sizeof winampPlaylist, "%s", "none selected");
    winampVolume = 64;
}

std::vector<SettingValue> AudioSettings::values()
{
    return {SettingValue::integer("Option", option),
            SettingValue::integer("CD Random", cdRandom),
            SettingValue::integer("CD Repeat", cdRepeat),
            SettingValue::integer("Settings Music Playback", settingsMusicPlayback),
            SettingValue::text("Winamp Playlist", winampPlaylist),
            SettingValue::integer("Winamp Volume", winampVolume)};
}
