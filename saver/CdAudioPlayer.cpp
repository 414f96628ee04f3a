#include "CdAudioPlayer.h"

#include "DeviceGiveBack.h"
#include "FatalFault.h"
#include "MusicState.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* openCommand = "open cdaudio shareable";
constexpr const char* mediaCommand = "status cdaudio media present";
constexpr const char* timeFormatCommand = "set cdaudio time format tmsf";
constexpr const char* trackCountCommand = "status cdaudio number of tracks";
constexpr const char* seekEndCommand = "seek cdaudio to end";
constexpr const char* positionCommand = "status cdaudio position";
constexpr const char* playFormat = "play cdaudio from %s to %s notify";
constexpr const char* stopCommand = "stop cdaudio";
constexpr const char* closeCommand = "close cdaudio";
constexpr const char* trackStartFormat = "%d:00:00:00";
constexpr int playCommandSize = 128;
constexpr int maximumTracks = CdAudioPlayer::positionCount - 1;

DWORD WINAPI stopAndClose(void*)
{
    sendMci(stopCommand);
    sendMci(closeCommand);
    return 0;
}
} // namespace

CdAudioPlayer::CdAudioPlayer(bool repeat, bool random, HWND notifyWindow)
    : notifyWindow(notifyWindow), repeat(repeat), random(random)
{
    // Noted before the device opens; kept only when this player will close it.
    runChanges.cdAudioOpen = TRUE;
    ready = openDevice();
    runChanges.cdAudioOpen = ready;
}

// The device is ours only when it opened as the first of the process and holds a disc with
// tracks. On a disc of more than 31 tracks the 31st plays on to the end of the disc.
bool CdAudioPlayer::openDevice()
{
    sendMci(openCommand);
    if (musicState.reply[0] != '1')
        return false;
    sendMci(mediaCommand);
    if (musicState.reply[0] != 't')
        return false;
    sendMci(timeFormatCommand);
    sendMci(trackCountCommand);
    if (std::sscanf(musicState.reply, "%d", &tracks) != 1 || tracks <= 0)
        return false;
    if (tracks > maximumTracks)
        tracks = maximumTracks;
    current = random ? std::rand() % tracks : 0;
    for (int n = 1; n <= tracks; ++n) {
        positions[n - 1].played = false;
        std::snprintf(positions[n - 1].text, positionTextSize, trackStartFormat, n);
    }
    sendMci(seekEndCommand);
    sendMci(positionCommand);
    std::snprintf(positions[tracks].text, positionTextSize, "%s", musicState.reply);
    return true;
}

CdAudioPlayer::~CdAudioPlayer()
{
    if (!ready)
        return;
    stopAndCloseDevice();
    runChanges.cdAudioOpen = FALSE;
}

void CdAudioPlayer::stopAndCloseDevice()
{
    giveBackWithin(stopAndClose, nullptr);
}

// Exactly one track: from its start to the next one's (the last one to the end of the disc).
void CdAudioPlayer::play()
{
    if (!ready)
        return;
    char command[playCommandSize];
    std::snprintf(command, sizeof command, playFormat, positions[current].text,
                  positions[current + 1].text);
    sendMci(command, notifyWindow);
    positions[current].played = true;
}

void CdAudioPlayer::stop()
{
    if (ready)
        sendMci(stopCommand);
}

void CdAudioPlayer::onNotify()
{
    if (!ready || playNextUnplayed() || !repeat)
        return;
    for (int i = 0; i < tracks; ++i)
        positions[i].played = false;
    playNextUnplayed();
}

// From the track after the current one, or from a random one, the first not played yet.
bool CdAudioPlayer::playNextUnplayed()
{
    int start = (random ? std::rand() : current + 1) % tracks;
    for (int i = 0; i < tracks; ++i) {
        int candidate = (start + i) % tracks;
        if (!positions[candidate].played) {
            current = candidate;
            play();
            return true;
        }
    }
    return false;
}
