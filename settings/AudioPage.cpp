/*
 * Builds the Audio page's controls and moves AudioSettings between them and the stored group. The
 * three player buttons share one radio group. Clicking one shows the option box of that player and
 * asks the page sizer for a matching height, and AudioEnter replays that choice when the page is
 * entered.
 */
#include "AudioPage.h"

#include "Form.h"

#include <cstdio>

namespace {
// These are the page heights the sizer is given for each player choice, each tall enough for the
// option box that player shows.
constexpr int noneHeight = 85;
constexpr int cdHeight = 140;
constexpr int winampHeight = 186;
constexpr int optionCD = 1;
constexpr int optionWinamp = 2;
// Lower than the page shows at the "None" height, so that height cuts the option boxes off.
constexpr int optionsTop = 62;

constexpr SliderSpec volumeSpec = {"Volume", "Winamp music playback volume", "-", "+", 0, 255, 32};
} // namespace

// The CD and Winamp boxes occupy the same place at optionsTop, so only one may be visible, and the
// Winamp box starts hidden. The playlist edit holds one char fewer than the settings buffer, which
// leaves room for its terminator.
AudioPage::AudioPage(Form& form, TabSheet& page, PageSizer& sizer)
    : musicBox(page.handle(), "Music Playback", boundsOf(8, 2, 250, 42)),
      AudioNone(musicBox.handle(), music, "None", boundsOf(10, 17, 60, 18)),
      AudioCD(musicBox.handle(), music, "CD audio", boundsOf(80, 17, 80, 18)),
      AudioWinamp(musicBox.handle(), music, "Winamp", boundsOf(170, 17, 70, 18)),
      playbackBox(page.handle(), "Settings Music Playback", boundsOf(264, 2, 140, 42)),
      AudioSetPlayBack(playbackBox.handle(), "enabled", boundsOf(10, 17, 120, 18)),
      CDAudioBox(page.handle(), "CD Audio Options", boundsOf(8, optionsTop, 396, 46)),
      CDrandom(CDAudioBox.handle(), "Random", boundsOf(10, 18, 120, 18)),
      CDrepeat(CDAudioBox.handle(), "Repeat", boundsOf(140, 18, 120, 18)),
      WinampBox(page.handle(), "Winamp Settings", boundsOf(8, optionsTop, 396, 80)),
      playlistBox(WinampBox.handle(), "Playlist / Song", boundsOf(6, 14, 238, 60)),
      WinampPlaylist(playlistBox.handle(), boundsOf(8, 16, 222, 21),
                     sizeof AudioSettings::winampPlaylist - 1),
      dropLabel(playlistBox.handle(), "(drag n' drop file here)", boundsOf(8, 40, 222, 13)),
      volume(form, WinampBox.handle(), volumeSpec, 250, 14, 140, false), sizer(sizer)
{
    Hints& hints = form.hints();
    hints.add(AudioNone, "Disable music playback");
    hints.add(AudioCD, "Enable the built-in CD audio player");
    hints.add(AudioWinamp, "Enable external Winamp music player. Get it from the Winamp web site.");
    hints.add(CDrandom, "Start with a random track");
    hints.add(CDrepeat, "Keep repeating the CD");
    hints.add(playlistBox, "Set the song or Winamp playlist");
    hints.add(volume.box, "Select Winamp playback volume");
    WinampBox.setVisible(false);
    AudioNone.onClick = [this] { AudioNoneClick(); };
    AudioCD.onClick = [this] { AudioCDClick(); };
    AudioWinamp.onClick = [this] { AudioWinampClick(); };
}

// Selects the radio button of the stored player; any option other than 1 or 2 shows None.
void AudioPage::LoadAudioPage(const AudioSettings& audio)
{
    AudioSetPlayBack.setChecked(audio.settingsMusicPlayback == 1);
    CDrandom.setChecked(audio.cdRandom != 0);
    CDrepeat.setChecked(audio.cdRepeat != 0);
    WinampPlaylist.setText(audio.winampPlaylist);
    volume.bar.setPosition(audio.winampVolume);
    if (audio.option == optionCD)
        AudioCD.setChecked(true);
    else if (audio.option == optionWinamp)
        AudioWinamp.setChecked(true);
    else
        AudioNone.setChecked(true);
}

// Player options are written only for the chosen player, so choosing None keeps the CD and Winamp
// values already in the settings.
void AudioPage::SaveAudioPage(AudioSettings& audio) const
{
    audio.settingsMusicPlayback = AudioSetPlayBack.checked() ? 1 : 0;
    audio.option = AudioCD.checked() ? optionCD : AudioWinamp.checked() ? optionWinamp : 0;
    if (AudioCD.checked()) {
        audio.cdRandom = CDrandom.checked() ? 1 : 0;
        audio.cdRepeat = CDrepeat.checked() ? 1 : 0;
    }
    if (AudioWinamp.checked()) {
        audio.winampVolume = volume.bar.position();
        // snprintf cuts an overlong playlist to the buffer and always ends it with a terminator.
        std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "%s",
                      WinampPlaylist.text().c_str());
    }
}

// Re-applies the layout of whichever player is checked; with none checked nothing changes.
void AudioPage::AudioEnter()
{
    if (AudioCD.checked())
        AudioCDClick();
    else if (AudioWinamp.checked())
        AudioWinampClick();
    else if (AudioNone.checked())
        AudioNoneClick();
}

// The path goes to the edit and to the settings at once, so the settings hold it even before
// SaveAudioPage runs.
void AudioPage::takeDroppedFile(const char* path, AudioSettings& audio)
{
    WinampPlaylist.setText(path);
    std::snprintf(audio.winampPlaylist, sizeof audio.winampPlaylist, "%s", path);
}

// Only the height is set: the option boxes keep their visibility and are cut off by the height.
void AudioPage::AudioNoneClick()
{
    sizer.setPageHeight(noneHeight);
}

void AudioPage::AudioCDClick()
{
    WinampBox.setVisible(false);
    CDAudioBox.setVisible(true);
    sizer.setPageHeight(cdHeight);
}

void AudioPage::AudioWinampClick()
{
    CDAudioBox.setVisible(false);
    WinampBox.setVisible(true);
    sizer.setPageHeight(winampHeight);
}
