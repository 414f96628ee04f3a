#pragma once

class RasterizerBase;

// What a full-screen run takes from the desktop goes back the moment the run ends, before the
// scene stops (its music may wait seconds on a drive): the display mode, through the rasterizer
// that changed it; the screen-saver flag; on Windows NT the keyboard hook. The run's record says
// what is still out, so each goes back once, whichever comes to it first: the end of the
// saver's window, or the run mode once the run is over.
void giveBackDesktop(RasterizerBase& rasterizer);
void giveBackDisplayMode(RasterizerBase& rasterizer);
void giveBackScreenSaverRunning();
