#pragma once
#include "Image.h"

#include <array>
#include <vector>

using PixelChannels = std::array<int, 4>;

// A one-level image of the type whose pixels, row by row, take channels 0 to 3 from the list:
// an 8-bit grey pixel only channel 0, a 24-bit one channels 0 to 2.
Image imageOfPixels(int type, int width, int height, const std::vector<PixelChannels>& pixels);
