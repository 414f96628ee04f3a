#pragma once
#include "ProgramRun.h"

// Serves the saver until its scene has started in `window` (the scene stores its window as
// Global "HWND" when it starts, and opens a password change's prompt in the same step), or the
// time is up. Characters posted after it reach the scene, never the window before it.
bool waitForSceneStart(RunningProgram& saver, HWND window, DWORD timeoutMs = 5000);
