#include "SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

namespace {
ClipRect writable(const RenderTarget& t)
{
    return {std::max(t.clip.minX, 0), std::max(t.clip.minY, 0), std::min(t.clip.maxX, t.width),
            std::min(t.clip.maxY, t.height)};
}

bool inside(const ClipRect& r, int x, int y)
{
    return x >= r.minX && x < r.maxX && y >= r.minY && y < r.maxY;
}

// Perspective-correct texture units, linear colour: as the card iterates them.
void emit(const RenderTarget& t, int x, int y, const CoreVertex& v)
{
    const float w = v.oow != 0.0f ? 1.0f / v.oow : 0.0f;
    const Fragment f = {x, y, v.r, v.g, v.b, v.a, v.sow * w, v.tow * w};
    t.pipeline->shade(f, t.pixels, t.width, *t.textures, t.textured);
}

CoreVertex blend3(const CoreVertex& a, const CoreVertex& b, const CoreVertex& c, float wa, float wb,
                  float wc)
{
    const auto mix = [&](float CoreVertex::*field) {
        return a.*field * wa + b.*field * wb + c.*field * wc;
    };
    return {0.0f,
            0.0f,
            mix(&CoreVertex::oow),
            mix(&CoreVertex::r),
            mix(&CoreVertex::g),
            mix(&CoreVertex::b),
            mix(&CoreVertex::a),
            mix(&CoreVertex::sow),
            mix(&CoreVertex::tow)};
}

float edge(const CoreVertex& p, const CoreVertex& q, float x, float y)
{
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
}

// Top-left rule for a clockwise-on-screen edge (y down): pixels exactly on a top or left edge
// belong to this triangle, on a bottom or right edge to its neighbour.
bool ownsEdge(const CoreVertex& p, const CoreVertex& q)
{
    const float dy = q.y - p.y;
    return dy < 0.0f || (dy == 0.0f && q.x > p.x);
}

bool covered(float e, bool owned)
{
    return e > 0.0f || (e == 0.0f && owned);
}
} // namespace

void SoftwareRasterizer::triangle(const RenderTarget& target, const CoreVertex& a0,
                                  const CoreVertex& b0, const CoreVertex& c0)
{
    // One winding for every triangle: culling is off.
    const bool flip = edge(a0, b0, c0.x, c0.y) < 0.0f;
    const CoreVertex& a = a0;
    const CoreVertex& b = flip ? c0 : b0;
    const CoreVertex& c = flip ? b0 : c0;
    const float area = edge(a, b, c.x, c.y);
    if (!(area > 0.0f))
        return;
    const ClipRect r = writable(target);
    const int x0 = std::max(r.minX, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(r.maxX - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(r.minY, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(r.maxY - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const bool ownA = ownsEdge(b, c);
    const bool ownB = ownsEdge(c, a);
    const bool ownC = ownsEdge(a, b);
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float ea = edge(b, c, px, py);
            const float eb = edge(c, a, px, py);
            const float ec = edge(a, b, px, py);
            if (covered(ea, ownA) && covered(eb, ownB) && covered(ec, ownC))
                emit(target, x, y, blend3(a, b, c, ea / area, eb / area, ec / area));
        }
    }
}

void SoftwareRasterizer::polygon(const RenderTarget& target, int count, const CoreVertex* vertices)
{
    for (int i = 1; i + 1 < count; ++i)
        triangle(target, vertices[0], vertices[i], vertices[i + 1]);
}

// One pixel per column (or row, for steep lines) whose centre the line crosses, from the pixel
// of one end to the pixel of the other.
void SoftwareRasterizer::line(const RenderTarget& target, const CoreVertex& a, const CoreVertex& b)
{
    const bool xMajor = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
    const float start = xMajor ? a.x : a.y;
    const float end = xMajor ? b.x : b.y;
    const float span = end - start;
    const int first = static_cast<int>(std::floor(std::min(start, end)));
    const int last = static_cast<int>(std::floor(std::max(start, end)));
    const ClipRect r = writable(target);
    for (int i = first; i <= last; ++i) {
        const float along = span != 0.0f ? (static_cast<float>(i) + 0.5f - start) / span : 0.0f;
        const float f = std::min(std::max(along, 0.0f), 1.0f);
        const float minor = xMajor ? a.y + (b.y - a.y) * f : a.x + (b.x - a.x) * f;
        const int m = static_cast<int>(std::floor(minor));
        const int x = xMajor ? i : m;
        const int y = xMajor ? m : i;
        if (inside(r, x, y))
            emit(target, x, y, blend3(a, b, b, 1.0f - f, f, 0.0f));
    }
}

void SoftwareRasterizer::point(const RenderTarget& target, const CoreVertex& a)
{
    const int x = static_cast<int>(std::floor(a.x));
    const int y = static_cast<int>(std::floor(a.y));
    if (inside(writable(target), x, y))
        emit(target, x, y, a);
}
