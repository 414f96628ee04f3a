/*
 * Converts between 0..255 channels and RGB 565 pixels. Each pixel gets a threshold from a 4 x 4
 * ordered dither, and tables of every quantised level are built at compile time.
 */
#include "Pixel565.h"

namespace {
constexpr std::uint8_t bayer4[4][4] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr std::uint8_t roundingRow[4] = {8, 8, 8, 8};

constexpr int quantise(int value, int levels, int threshold)
{
    const int v = value < 0 ? 0 : (value > 255 ? 255 : value);
    // This is the integer form of floor(v * levels / 255 + threshold / 16). For v = 128, levels =
    // 31 and threshold 8 it gives 65528 / 4080 = 16.
    const int q = (v * levels * 16 + threshold * 255) / (255 * 16);
    return q > levels ? levels : q;
}

constexpr Quantise565Tables makeQuantiseTables()
{
    Quantise565Tables t = {};
    for (int threshold = 0; threshold < 16; ++threshold)
        for (int v = 0; v < 256; ++v) {
            t.five[threshold][v] = static_cast<std::uint8_t>(quantise(v, 31, threshold));
            t.six[threshold][v] = static_cast<std::uint8_t>(quantise(v, 63, threshold));
        }
    return t;
}
} // namespace

constexpr Quantise565Tables quantise565 = makeQuantiseTables();

int ditherThreshold(int x, int y)
{
    return bayer4[y & 3][x & 3];
}

const std::uint8_t* ditherRow(int y, bool dithered)
{
    return dithered ? bayer4[y & 3] : roundingRow;
}

std::uint16_t pack565(Colour8 c, int threshold)
{
    const int r = quantise(c.r, 31, threshold);
    const int g = quantise(c.g, 63, threshold);
    const int b = quantise(c.b, 31, threshold);
    return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}

Colour8 unpack565(std::uint16_t pixel)
{
    const int r = pixel >> 11 & 31;
    const int g = pixel >> 5 & 63;
    const int b = pixel & 31;
    // A 5-bit 31 widens to 248 | 7 = 255, and 0 stays 0.
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}
