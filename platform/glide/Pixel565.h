#pragma once
#include <cstdint>

// The stand-in card's colour buffers hold RGB 565; channels elsewhere are 0..255.
struct Colour8
{
    int r, g, b;
};

// Threshold 0..15 of the 4 x 4 ordered dither at a pixel; 8 everywhere rounds to nearest.
int ditherThreshold(int x, int y);
// Quantises each channel as floor(value * levels / 255 + threshold / 16).
std::uint16_t pack565(Colour8 c, int threshold);
// Widens by repeating the high bits, so 0 stays 0 and full stays 255.
Colour8 unpack565(std::uint16_t pixel);

// pack565's levels of every channel value 0..255 under every threshold, for the pixel loops.
struct Quantise565Tables
{
    std::uint8_t five[16][256];
    std::uint8_t six[16][256];
};
extern const Quantise565Tables quantise565;

// The four thresholds of row y, by x & 3; all 8 without dithering.
const std::uint8_t* ditherRow(int y, bool dithered);
