#include "TriangleSetup.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Inside lies where dx * (y - p.y) - dy * (x - p.x) > 0, so an edge going up the screen is a left
// edge and one going right along a row a top edge. A pixel centre exactly on a top or left edge
// belongs to this triangle, on a bottom or right edge to its neighbour: edges two triangles share
// run opposite ways, so exactly one of them takes the centre.
bool ownsEdge(int dx, int dy)
{
    return dy < 0 || (dy == 0 && dx > 0);
}

struct RowRange
{
    int first, last;
};

// A sloped edge is kept for the row walk; a horizontal one only narrows the rows.
void addEdge(GridPoint p, GridPoint q, TriangleSetup* t, RowRange* rows)
{
    const int dx = q.x - p.x;
    const int dy = q.y - p.y;
    const int bias = ownsEdge(dx, dy) ? 0 : -1;
    if (dy == 0) {
        if (dx > 0)
            rows->first = std::max(rows->first, firstCentreFrom(p.y));
        else
            rows->last = std::min(rows->last, lastCentreUpTo(p.y - 1));
        return;
    }
    GridEdge& e = t->edges[t->edgeCount++];
    e.left = dy < 0;
    e.divisor = gridUnits * std::abs(dy);
    e.rowValue0 = static_cast<std::int64_t>(dx) * (halfUnit - p.y) +
                  static_cast<std::int64_t>(dy) * (p.x - halfUnit) + bias;
    const std::int64_t rowStep = static_cast<std::int64_t>(gridUnits) * dx;
    const std::int64_t whole = floorDivide(rowStep, e.divisor);
    e.wholeStep = static_cast<std::int32_t>(whole);
    e.partStep = static_cast<std::int32_t>(rowStep - whole * e.divisor);
}

// The first vertex and the two edge vectors from it, in pixels, on which every plane is solved.
struct PlaneBasis
{
    double x0, y0;
    double e1x, e1y, e2x, e2y;
    double inverseArea;
};

PlaneBasis basisOf(GridPoint a, GridPoint b, GridPoint c)
{
    const double unit = 1.0 / gridUnits;
    const PlaneBasis basis = {
        a.x * unit,         a.y * unit, (b.x - a.x) * unit, (b.y - a.y) * unit, (c.x - a.x) * unit,
        (c.y - a.y) * unit, 0.0};
    PlaneBasis out = basis;
    out.inverseArea = 1.0 / (basis.e1x * basis.e2y - basis.e2x * basis.e1y);
    return out;
}

void solvePlane(AttributePlane* plane, int lane, const PlaneBasis& b, float v0, float v1, float v2)
{
    const double d1 = static_cast<double>(v1) - v0;
    const double d2 = static_cast<double>(v2) - v0;
    const double gx = (d1 * b.e2y - d2 * b.e1y) * b.inverseArea;
    const double gy = (d2 * b.e1x - d1 * b.e2x) * b.inverseArea;
    plane->dx[lane] = static_cast<float>(gx);
    plane->dy[lane] = static_cast<float>(gy);
    plane->base[lane] = static_cast<float>(v0 + gx * (0.5 - b.x0) + gy * (0.5 - b.y0));
}

// Colour always linear; texture linear in s and t when every vertex has the same oow, else in
// sow, tow and oow.
void setUpPlanes(const CoreVertex* v[3], const PlaneBasis& b, AttributePlanes* p)
{
    p->perspective = v[0]->oow != v[1]->oow || v[0]->oow != v[2]->oow;
    float colour[3][4];
    float texture[3][4];
    for (int i = 0; i < 3; ++i) {
        const CoreVertex& c = *v[i];
        const float s = p->perspective ? c.sow : dividedByOow(c.sow, c.oow);
        const float t = p->perspective ? c.tow : dividedByOow(c.tow, c.oow);
        const float colourValues[4] = {c.r, c.g, c.b, c.a};
        const float textureValues[4] = {s, t, c.oow, 0.0f};
        std::copy(colourValues, colourValues + 4, colour[i]);
        std::copy(textureValues, textureValues + 4, texture[i]);
    }
    for (int lane = 0; lane < 4; ++lane) {
        solvePlane(&p->colour, lane, b, colour[0][lane], colour[1][lane], colour[2][lane]);
        solvePlane(&p->texture, lane, b, texture[0][lane], texture[1][lane], texture[2][lane]);
    }
}
} // namespace

void setUpPlanes(const GridVertex& a, const GridVertex& b, const GridVertex& c,
                 AttributePlanes* out)
{
    GridPoint p[3] = {a.at, b.at, c.at};
    const CoreVertex* v[3] = {a.vertex, b.vertex, c.vertex};
    if (gridArea(p[0], p[1], p[2]) < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
    }
    setUpPlanes(v, basisOf(p[0], p[1], p[2]), out);
}

bool setUpTriangle(const GridVertex& a, const GridVertex& b, const GridVertex& c,
                   const ClipRect& clip, TriangleSetup* out)
{
    GridPoint p[3] = {a.at, b.at, c.at};
    const std::int64_t area = gridArea(p[0], p[1], p[2]);
    if (area == 0)
        return false;
    if (area < 0)
        std::swap(p[1], p[2]);
    const int minX = std::min({p[0].x, p[1].x, p[2].x});
    const int maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int minY = std::min({p[0].y, p[1].y, p[2].y});
    const int maxY = std::max({p[0].y, p[1].y, p[2].y});
    RowRange rows = {std::max(clip.minY, firstCentreFrom(minY)),
                     std::min(clip.maxY - 1, lastCentreUpTo(maxY))};
    out->edgeCount = 0;
    for (int i = 0; i < 3; ++i)
        addEdge(p[i], p[(i + 1) % 3], out, &rows);
    out->bounds = {std::max(clip.minX, firstCentreFrom(minX)), rows.first,
                   std::min(clip.maxX - 1, lastCentreUpTo(maxX)) + 1, rows.last + 1};
    if (out->bounds.minX >= out->bounds.maxX || out->bounds.minY >= out->bounds.maxY)
        return false;
    setUpPlanes(a, b, c, &out->planes);
    return true;
}
