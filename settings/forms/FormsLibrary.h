#pragma once
#include <windows.h>

// The form layer's process-wide state: its window classes and fonts, made once a process.
struct FormsLibrary
{
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    HFONT boldFont = nullptr;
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
