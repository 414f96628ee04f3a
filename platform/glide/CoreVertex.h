#pragma once

// A vertex in window pixels (pixel centres at .5); colour 0..255; sow and tow are texture
// units already multiplied by oow, so texturing is perspective-correct.
struct CoreVertex
{
    float x, y, oow;
    float r, g, b, a;
    float sow, tow;
};

// Pixels that may be written: minX <= x < maxX, minY <= y < maxY.
struct ClipRect
{
    int minX, minY, maxX, maxY;
};

// The card's vertex registers hold positions on a grid of sixteenths of a pixel.
constexpr int gridBits = 4;
constexpr int gridUnits = 1 << gridBits;
// Positions beyond this many pixels from the origin are outside the registers' range: a
// primitive with such a vertex is not drawn.
constexpr float gridReach = 16384.0f;

struct GridPoint
{
    int x, y;
};

// The grid point nearest a position; false when the position is out of range (or not a number).
inline bool snapToGrid(float x, float y, GridPoint* out)
{
    if (!(x >= -gridReach && x <= gridReach && y >= -gridReach && y <= gridReach))
        return false;
    const auto snap = [](float v) {
        const float scaled = v * static_cast<float>(gridUnits) + 0.5f;
        const int whole = static_cast<int>(scaled);
        return static_cast<float>(whole) > scaled ? whole - 1 : whole;
    };
    *out = {snap(x), snap(y)};
    return true;
}
