#pragma once
#include "LineSetup.h"
#include "PolygonSetup.h"
#include "SpanShader.h"
#include "TriangleSetup.h"

#include <cstdint>

// Rows top <= y < bottom of a colour buffer `stride` pixels wide: the part of the picture one
// worker draws.
struct BandTarget
{
    std::uint16_t* pixels;
    int stride;
    int top;
    int bottom;
};

// Draws set-up primitives into a band, row by row: edges are walked exactly on the grid and each
// row's pixels go to the span function in one call for each plane they take.
class SoftwareRasterizer
{
  public:
    static void triangle(const TriangleSetup& t, const ShadeState& s, const BandTarget& band);
    static void polygon(const PolygonShape& p, const ShadeState& s, const BandTarget& band);
    static void line(const LineSetup& l, const ShadeState& s, const BandTarget& band);
    static void point(const PointSetup& p, const ShadeState& s, const BandTarget& band);
};
