/*
 * Undoes what a run changed on the desktop. Each step is guarded and cleared by its runChanges
 * flag, so a repeat call does nothing.
 */
#include "DesktopGiveBack.h"

#include "FatalFault.h"
#include "RasterizerBase.h"

#include <windows.h>

void giveBackDesktop(RasterizerBase& rasterizer)
{
    giveBackDisplayMode(rasterizer);
    giveBackScreenSaverRunning();
}

// Forgotten only once back: a fault on the way gives it back itself.
void giveBackDisplayMode(RasterizerBase& rasterizer)
{
    if (!runChanges.displayModeChanged)
        return;
    rasterizer.restoreDisplayMode();
    runChanges.displayModeChanged = FALSE;
}

void giveBackScreenSaverRunning()
{
    if (runChanges.screenSaverRunning) {
        BOOL scratch = FALSE;
        // The pointer receives the previous state, which is not needed.
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &scratch, 0);
        runChanges.screenSaverRunning = FALSE;
    }
    if (runChanges.keyboardHook) {
        UnhookWindowsHookEx(runChanges.keyboardHook);
        runChanges.keyboardHook = nullptr;
    }
}
