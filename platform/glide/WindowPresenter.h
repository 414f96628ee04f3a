#pragma once
#include <cstdint>
#include <windows.h>

// Shows a 565 picture, rows top first, in a window with GDI.
void presentToWindow(HWND window, const std::uint16_t* pixels, int width, int height);
