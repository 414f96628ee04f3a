#pragma once
// What the stand-in DLLs offer tests besides the Glide calls: the call trace, a fresh card,
// the card name reported, a card that cannot open, and a pixel of the front buffer.
#include <cstdint>

// Exported by the names in glide3x.def and glide2x.def.
#define STAND_IN_API extern "C"

// Starts an empty trace; every later call adds a line "name(arguments)".
STAND_IN_API void standInTraceStart();
// The trace so far; valid until the next call into the DLL.
STAND_IN_API const char* standInTraceText();
// Forgets the window, buffers, textures, settings and trace, and decides again whether there
// is a card (MARVANE_GLIDE_PROCESSOR).
STAND_IN_API void standInReset();
// The hardware name grGetString reports (Glide 3 only).
STAND_IN_API void standInSetHardwareName(const char* name);
// While on, every grSstWinOpen fails, as with a card that cannot take the window.
STAND_IN_API void standInRefuseOpen(int on);
// A front-buffer pixel in RGB 565; 0 outside the buffer.
STAND_IN_API std::uint16_t standInFrontPixel(int x, int y);
