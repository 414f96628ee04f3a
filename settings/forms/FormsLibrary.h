#pragma once
#include <windows.h>

// The form layer's process-wide state: its window classes and fonts, made once a process.
struct FormsLibrary
{
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    HFONT boldFont = nullptr;
    // The screen's, which every layout and font is scaled to.
    int pixelsPerInch = 0;
    bool ready = false;
};

// Registers the form layer's window classes and makes its fonts; a second call does nothing.
void initialiseForms(HINSTANCE instance);
// Unregisters the classes and frees the fonts; no window of the layer may be left.
void releaseForms();
const FormsLibrary& forms();
// Registers a form class by its name once, served like every window of the layer.
void registerFormClass(const char* name);

// The font every control is given, and the page control's bold one.
constexpr const char* formFontName = "MS Sans Serif";

// Forms are laid out in pixels of a 96 pixels-per-inch screen and scaled to the screen's, as the
// form library scales a form designed at 96, so a larger font still fits its controls.
constexpr int designPixelsPerInch = 96;
int scaledToScreen(int designPixels);
RECT scaledToScreen(const RECT& design);
