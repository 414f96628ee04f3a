#pragma once
#include <cstdint>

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

// Twice the signed area of a triangle on the grid: positive when it turns clockwise on the
// screen, rows counting down.
inline std::int64_t gridArea(GridPoint a, GridPoint b, GridPoint c)
{
    return static_cast<std::int64_t>(b.x - a.x) * (c.y - a.y) -
           static_cast<std::int64_t>(b.y - a.y) * (c.x - a.x);
}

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

// Floor of n / d for d > 0; in 32 bits when n fits them.
inline std::int64_t floorDivide(std::int64_t n, std::int32_t d)
{
    if (n >= INT32_MIN && n <= INT32_MAX) {
        const auto small = static_cast<std::int32_t>(n);
        const std::int32_t q = small / d;
        return q * d > small ? q - 1 : q;
    }
    const std::int64_t q = n / d;
    return q * d > n ? q - 1 : q;
}

// The pixel column or row a grid position lies in.
inline int pixelOfGrid(std::int64_t position)
{
    return static_cast<int>(floorDivide(position, gridUnits));
}

constexpr int halfUnit = gridUnits / 2;

// The first pixel column or row whose centre lies at or after a grid position, and the last
// whose centre lies at or before one.
inline int firstCentreFrom(std::int64_t low)
{
    return static_cast<int>(floorDivide(low - halfUnit + gridUnits - 1, gridUnits));
}

inline int lastCentreUpTo(std::int64_t high)
{
    return static_cast<int>(floorDivide(high - halfUnit, gridUnits));
}

// A texture coordinate multiplied by oow, divided back; 0 where oow is.
inline float dividedByOow(float value, float oow)
{
    return oow != 0.0f ? value / oow : 0.0f;
}
