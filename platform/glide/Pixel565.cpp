#include "Pixel565.h"

namespace {
constexpr int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

int quantise(int value, int levels, int threshold)
{
    const int v = value < 0 ? 0 : (value > 255 ? 255 : value);
    const int q = (v * levels * 16 + threshold * 255) / (255 * 16);
    return q > levels ? levels : q;
}
} // namespace

int ditherThreshold(int x, int y)
{
    return bayer4[y & 3][x & 3];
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
    return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}
