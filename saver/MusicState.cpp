/*
 * sendMci empties the shared reply before each command, so a command that writes no reply leaves
 * it empty instead of holding the previous one.
 */
#include "MusicState.h"

#include <mmsystem.h>

MusicState musicState = {systemMciSend, {}, -1};

DWORD systemMciSend(const char* command, char* reply, unsigned replySize, HWND callback)
{
    return mciSendStringA(command, reply, replySize, callback);
}

DWORD sendMci(const char* command, HWND callback)
{
    musicState.reply[0] = '\0';
    return musicState.send(command, musicState.reply, MusicState::replySize, callback);
}

void resetMusicState()
{
    musicState = {systemMciSend, {}, -1};
}
