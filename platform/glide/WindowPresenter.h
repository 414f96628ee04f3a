#pragma once
#include <cstdint>
#include <windows.h>

// Shows a 565 picture, rows top first, in the top left of a window's client area with GDI.
void presentToWindow(HWND window, const std::uint16_t* pixels, int width, int height);
