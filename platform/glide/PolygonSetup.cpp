#include "PolygonSetup.h"

#include <algorithm>
#include <climits>

namespace {
// +1 when the vertices as given turn clockwise on the screen, -1 when anticlockwise, 0 in a
// line. Products of floats are exact in doubles.
int senseAsGiven(const GridVertex* v, int count)
{
    const double x0 = v[0].vertex->x;
    const double y0 = v[0].vertex->y;
    double area = 0.0;
    for (int i = 1; i + 1 < count; ++i) {
        const CoreVertex& b = *v[i].vertex;
        const CoreVertex& c = *v[i + 1].vertex;
        area += (b.x - x0) * (c.y - y0) - (b.y - y0) * (c.x - x0);
    }
    return area > 0.0 ? 1 : (area < 0.0 ? -1 : 0);
}

// The line through two grid points, the first the higher, as a left edge: on row y its column
// is the first whose centre lies at or right of it.
GridEdge lineFromTop(GridPoint top, GridPoint bottom)
{
    const int dx = bottom.x - top.x;
    const int dy = bottom.y - top.y;
    GridEdge e;
    e.left = true;
    e.divisor = gridUnits * dy;
    e.rowValue0 = static_cast<std::int64_t>(dx) * (top.y - halfUnit) +
                  static_cast<std::int64_t>(dy) * (halfUnit - top.x);
    const std::int64_t rowStep = -static_cast<std::int64_t>(gridUnits) * dx;
    const std::int64_t whole = floorDivide(rowStep, e.divisor);
    e.wholeStep = static_cast<std::int32_t>(whole);
    e.partStep = static_cast<std::int32_t>(rowStep - whole * e.divisor);
    return e;
}

ClipRect boundsOf(const GridVertex* v, int count, const ClipRect& clip)
{
    GridPoint low = v[0].at;
    GridPoint high = v[0].at;
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, v[i].at.x), std::min(low.y, v[i].at.y)};
        high = {std::max(high.x, v[i].at.x), std::max(high.y, v[i].at.y)};
    }
    return {std::max(clip.minX, firstCentreFrom(low.x)),
            std::max(clip.minY, firstCentreFrom(low.y)),
            std::min(clip.maxX, lastCentreUpTo(high.x) + 1),
            std::min(clip.maxY, lastCentreUpTo(high.y - 1) + 1)};
}

// Level edges cross no row's centre line and are left out, as are edges outside the rows drawn.
void addEdges(const GridVertex* v, int count, int sense, PolygonSetup* out)
{
    out->edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const GridPoint p = v[i].at;
        const GridPoint q = v[i + 1 < count ? i + 1 : 0].at;
        if (p.y == q.y)
            continue;
        const bool down = q.y > p.y;
        const GridPoint top = down ? p : q;
        const GridPoint bottom = down ? q : p;
        PolygonEdge& e = out->edges[out->edgeCount];
        e.firstRow = std::max(out->bounds.minY, firstCentreFrom(top.y));
        e.endRow = std::min(out->bounds.maxY, lastCentreUpTo(bottom.y - 1) + 1);
        if (e.firstRow >= e.endRow)
            continue;
        e.line = lineFromTop(top, bottom);
        e.winding = down ? -sense : sense;
        ++out->edgeCount;
    }
}

// The line from the apex through a vertex, walked as the later of the two triangles beside it
// walks it when turned clockwise: the pixels inside that edge are past the line.
FanLine fanLineTo(GridPoint apex, GridPoint vertex, int sense)
{
    const int dx = sense * (vertex.x - apex.x);
    const int dy = sense * (vertex.y - apex.y);
    FanLine f = {};
    f.sloped = dy != 0;
    if (f.sloped) {
        f.pastRight = dy < 0;
        f.line = apex.y < vertex.y ? lineFromTop(apex, vertex) : lineFromTop(vertex, apex);
    } else if (dx > 0) {
        f.firstPastRow = firstCentreFrom(apex.y);
        f.endPastRow = INT_MAX;
    } else if (dx < 0) {
        f.firstPastRow = INT_MIN;
        f.endPastRow = lastCentreUpTo(apex.y - 1) + 1;
    }
    return f;
}

// A fan triangle without area on the grid can only be given pixels where snapping folded the
// polygon; it takes the plane of the first triangle with area. False when none has area.
bool setUpFanPlanes(const GridVertex* v, int count, PolygonSetup* out)
{
    const int triangles = count - 2;
    bool hasArea[maxPolygonVertices - 2];
    int first = -1;
    for (int k = 0; k < triangles; ++k) {
        hasArea[k] = gridArea(v[0].at, v[k + 1].at, v[k + 2].at) != 0;
        if (!hasArea[k])
            continue;
        setUpPlanes(v[0], v[k + 1], v[k + 2], &out->planes[k]);
        first = first < 0 ? k : first;
    }
    for (int k = 0; k < triangles && first >= 0; ++k)
        if (!hasArea[k])
            out->planes[k] = out->planes[first];
    return first >= 0;
}
} // namespace

bool fanFillsShape(const GridVertex* vertices, int count)
{
    if (count != 3 && count != 4)
        return false;
    const int sense = senseAsGiven(vertices, count);
    for (int k = 0; k + 2 < count; ++k) {
        const std::int64_t area = gridArea(vertices[0].at, vertices[k + 1].at, vertices[k + 2].at);
        if (area * sense < 0)
            return false;
    }
    return sense != 0;
}

bool setUpPolygon(const GridVertex* vertices, int count, const ClipRect& clip, PolygonSetup* out)
{
    const int sense = senseAsGiven(vertices, count);
    if (sense == 0)
        return false;
    out->bounds = boundsOf(vertices, count, clip);
    if (out->bounds.minX >= out->bounds.maxX || out->bounds.minY >= out->bounds.maxY)
        return false;
    addEdges(vertices, count, sense, out);
    if (out->edgeCount == 0 || !setUpFanPlanes(vertices, count, out))
        return false;
    out->fanLineCount = count - 3;
    for (int j = 2; j + 1 < count; ++j)
        out->fanLines[j - 2] = fanLineTo(vertices[0].at, vertices[j].at, sense);
    return true;
}
