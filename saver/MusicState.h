#pragma once
#include <windows.h>

// How an MCI command string is sent: mciSendStringA itself, or a test's stand-in.
using MciSendFunction = DWORD (*)(const char* command, char* reply, unsigned replySize,
                                  HWND callback);

// The process-wide state of the music players, kept together with its reset.
struct MusicState
{
    static constexpr int replySize = 256;

    MciSendFunction send;
    // The reply to the last command, shared by every player.
    char reply[replySize];
    // Tenths of seconds at the first wait for the Winamp window; -1 before it.
    long winampWaitStart;
};

extern MusicState musicState;

DWORD systemMciSend(const char* command, char* reply, unsigned replySize, HWND callback);
// Sends one command, the reply landing in musicState.reply.
DWORD sendMci(const char* command, HWND callback = nullptr);
// Back to mciSendStringA and no Winamp wait yet.
void resetMusicState();
