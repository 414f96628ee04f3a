#include "SoftwareRasterizer.h"

#include <algorithm>

namespace {
// Columns beyond this are far outside any buffer; an edge's column is held to it.
constexpr std::int64_t columnReach = std::int64_t{1} << 30;

// An edge's floor(K / divisor) on the current row, as whole and remainder.
struct EdgeCursor
{
    std::int64_t whole;
    std::int32_t part;
};

EdgeCursor startEdge(const GridEdge& e, int row)
{
    const std::int64_t k = e.rowValue0 + row * e.rowStep();
    const std::int64_t whole = floorDivide(k, e.divisor);
    return {whole, static_cast<std::int32_t>(k - whole * e.divisor)};
}

void nextRow(EdgeCursor* c, const GridEdge& e)
{
    c->whole += e.wholeStep;
    c->part += e.partStep;
    if (c->part >= e.divisor) {
        c->part -= e.divisor;
        ++c->whole;
    }
}

int columnOf(const EdgeCursor& c, const GridEdge& e)
{
    const std::int64_t column = std::min(std::max(c.whole, -columnReach), columnReach);
    return static_cast<int>(e.left ? -column : column);
}

std::uint16_t* rowOf(const BandTarget& band, int y)
{
    return band.pixels + static_cast<size_t>(y) * band.stride;
}

int pixelOf(std::int64_t gridPosition)
{
    return static_cast<int>(floorDivide(gridPosition, gridUnits));
}
} // namespace

void SoftwareRasterizer::triangle(const TriangleSetup& t, const ShadeState& s,
                                  const BandTarget& band)
{
    const int first = std::max(t.bounds.minY, band.top);
    const int end = std::min(t.bounds.maxY, band.bottom);
    if (first >= end)
        return;
    EdgeCursor cursors[3];
    for (int e = 0; e < t.edgeCount; ++e)
        cursors[e] = startEdge(t.edges[e], first);
    const SpanFunction span = t.planes.perspective ? s.perspective : s.affine;
    for (int y = first; y < end; ++y) {
        int left = t.bounds.minX;
        int right = t.bounds.maxX - 1;
        for (int e = 0; e < t.edgeCount; ++e) {
            const int column = columnOf(cursors[e], t.edges[e]);
            if (t.edges[e].left)
                left = std::max(left, column);
            else
                right = std::min(right, column);
            nextRow(&cursors[e], t.edges[e]);
        }
        if (left <= right)
            span(s, t.planes, rowOf(band, y), left, right + 1, y);
    }
}

// The minor position at each major pixel centre is found exactly on the grid, so a line's
// pixels do not depend on the band that draws them.
void SoftwareRasterizer::line(const LineSetup& l, const ShadeState& s, const BandTarget& band)
{
    const ClipRect r = {l.bounds.minX, std::max(l.bounds.minY, band.top), l.bounds.maxX,
                        std::min(l.bounds.maxY, band.bottom)};
    if (r.minY >= r.maxY)
        return;
    const int fromMajor = l.xMajor ? l.from.x : l.from.y;
    const int toMajor = l.xMajor ? l.to.x : l.to.y;
    const int fromMinor = l.xMajor ? l.from.y : l.from.x;
    const int length = toMajor - fromMajor;
    const int rise = (l.xMajor ? l.to.y : l.to.x) - fromMinor;
    const int first = std::max(pixelOf(fromMajor), l.xMajor ? r.minX : r.minY);
    const int last = std::min(pixelOf(toMajor), (l.xMajor ? r.maxX : r.maxY) - 1);
    const SpanFunction span = l.perspective ? s.perspective : s.affine;
    for (int i = first; i <= last; ++i) {
        const int at = std::min(std::max(i * gridUnits + gridUnits / 2, fromMajor), toMajor);
        const std::int64_t along = at - fromMajor;
        const int m =
            length > 0 ? static_cast<int>(floorDivide(
                             std::int64_t{fromMinor} * length + along * rise, gridUnits * length))
                       : pixelOf(fromMinor);
        const int x = l.xMajor ? i : m;
        const int y = l.xMajor ? m : i;
        if (x < r.minX || x >= r.maxX || y < r.minY || y >= r.maxY)
            continue;
        const float f = length > 0 ? static_cast<float>(along) / static_cast<float>(length) : 0.0f;
        float values[7];
        for (int v = 0; v < 7; ++v)
            values[v] = l.fromValues[v] + (l.toValues[v] - l.fromValues[v]) * f;
        AttributePlanes planes;
        setConstantPlanes(values, l.perspective, &planes);
        span(s, planes, rowOf(band, y), x, x + 1, y);
    }
}

void SoftwareRasterizer::point(const PointSetup& p, const ShadeState& s, const BandTarget& band)
{
    if (p.y >= band.top && p.y < band.bottom)
        s.affine(s, p.planes, rowOf(band, p.y), p.x, p.x + 1, p.y);
}
