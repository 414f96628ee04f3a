/*
 * Turns snapped vertices into what the rasterizer's line and point loops read. setUpLine snaps
 * both ends, orders them along the longer axis and records each end's colour and texture values.
 * It also narrows the clip rectangle to the rows between the ends' pixels. setUpPoint finds one
 * vertex's pixel and builds constant planes from its values with setConstantPlanes, which the line
 * loop also calls for each of its pixels.
 */
#include "LineSetup.h"

#include <algorithm>
#include <cstdlib>

namespace {
float divided(float value, float oow)
{
    return oow != 0.0f ? value / oow : 0.0f;
}

// Writes r, g, b, a, the two texture values, then oow. With perspective, sow and tow are kept as
// given; otherwise each is divided by oow, and an oow of zero gives 0.
void valuesOf(const CoreVertex& v, bool perspective, float* out)
{
    const float values[7] = {v.r,
                             v.g,
                             v.b,
                             v.a,
                             perspective ? v.sow : divided(v.sow, v.oow),
                             perspective ? v.tow : divided(v.tow, v.oow),
                             v.oow};
    std::copy(values, values + 7, out);
}

int pixelOf(int gridPosition)
{
    return static_cast<int>(floorDivide(gridPosition, gridUnits));
}
} // namespace

bool setUpLine(const CoreVertex& a, const CoreVertex& b, const ClipRect& clip, LineSetup* out)
{
    GridPoint p;
    GridPoint q;
    if (!snapToGrid(a.x, a.y, &p) || !snapToGrid(b.x, b.y, &q))
        return false;
    // Ties go to x: dx = 5 and dy = -5 is x-major. With dx = 5 and dy = -12 the line is y-major,
    // and since q.y < p.y, b becomes the first end.
    out->xMajor = std::abs(q.x - p.x) >= std::abs(q.y - p.y);
    const bool reversed = out->xMajor ? q.x < p.x : q.y < p.y;
    const CoreVertex& first = reversed ? b : a;
    const CoreVertex& last = reversed ? a : b;
    out->from = reversed ? q : p;
    out->to = reversed ? p : q;
    // When both ends share one oow, the texture values are linear on screen, so perspective is
    // needed only when they differ.
    out->perspective = a.oow != b.oow;
    valuesOf(first, out->perspective, out->fromValues);
    valuesOf(last, out->perspective, out->toValues);
    const int top = std::min(pixelOf(p.y), pixelOf(q.y));
    const int bottom = std::max(pixelOf(p.y), pixelOf(q.y));
    out->bounds = {clip.minX, std::max(clip.minY, top), clip.maxX, std::min(clip.maxY, bottom + 1)};
    return out->bounds.minX < out->bounds.maxX && out->bounds.minY < out->bounds.maxY;
}

void setConstantPlanes(const float* values, bool perspective, AttributePlanes* out)
{
    *out = {};
    for (int lane = 0; lane < 4; ++lane)
        out->colour.base[lane] = values[lane];
    for (int lane = 0; lane < 3; ++lane)
        out->texture.base[lane] = values[4 + lane];
    out->perspective = perspective;
}

bool setUpPoint(const CoreVertex& a, const ClipRect& clip, PointSetup* out)
{
    GridPoint p;
    if (!snapToGrid(a.x, a.y, &p))
        return false;
    out->x = pixelOf(p.x);
    out->y = pixelOf(p.y);
    if (out->x < clip.minX || out->x >= clip.maxX || out->y < clip.minY || out->y >= clip.maxY)
        return false;
    float values[7];
    valuesOf(a, false, values);
    setConstantPlanes(values, false, &out->planes);
    return true;
}
