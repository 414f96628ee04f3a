#pragma once
#include "AudioSettings.h"
#include "CheckBox.h"
#include "Edit.h"
#include "GroupBox.h"
#include "PageSizer.h"
#include "RadioButton.h"
#include "SliderBox.h"
#include "TabSheet.h"

class Form;

// The Audio page: the music player and the options of each player.
class AudioPage
{
  public:
    AudioPage(Form& form, TabSheet& page, PageSizer& sizer);

    void LoadAudioPage(const AudioSettings& audio);
    void SaveAudioPage(AudioSettings& audio) const;
    void AudioEnter();
    // Takes a dropped file's path as the playlist, in the page and in the group at once.
    void takeDroppedFile(const char* path, AudioSettings& audio);

    void AudioNoneClick();
    void AudioCDClick();
    void AudioWinampClick();

    GroupBox musicBox;
    RadioGroup music;
    RadioButton AudioNone;
    RadioButton AudioCD;
    RadioButton AudioWinamp;
    GroupBox playbackBox;
    CheckBox AudioSetPlayBack;
    GroupBox CDAudioBox;
    CheckBox CDrandom;
    CheckBox CDrepeat;
    GroupBox WinampBox;
    GroupBox playlistBox;
    Edit WinampPlaylist;
    Label dropLabel;
    SliderBox volume;

  private:
    PageSizer& sizer;
};
