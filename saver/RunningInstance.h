#pragma once
#include <windows.h>

// What a new instance does about the instance already running, by the reply it got.
enum class InstanceReaction
{
    goOn,
    closeOtherThenGoOn,
    bringOtherToFront,
    end,
};

// Finds a running full-screen window by class, else the scene window stored as Global "HWND",
// and asks it what it does. Returns the reply code (0: no running instance).
int findRunningInstance(HWND& other);

InstanceReaction reactionTo(int reply, bool previewOrConfigure);

// Carries out the reaction; true when this instance goes on with its run. An instance asked to
// close that is still starting, with a box up, is waited for while it answers.
bool actOnRunningInstance(InstanceReaction reaction, HWND other);
