/*
 * Splits a grid polygon into fan triangles. The sign of the fan area summed from vertex 0 gives
 * the polygon's sense. The first apex whose fan never turns against that sense is used, with
 * vertex 0 as the fallback, and any triangle that still turns against it is dropped.
 */
#include "PolygonFan.h"

PolygonFan::PolygonFan(const GridPoint* p, int n) : points(p), count(n)
{
    for (int i = 1; i + 1 < count; ++i)
        area += gridArea(points[0], points[i], points[i + 1]);
    if (area == 0)
        return;
    int apex = 0;
    while (apex < count && !fansCleanlyFrom(apex))
        ++apex;
    if (apex == count)
        apex = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const int b = vertexAfter(apex, i);
        const int c = vertexAfter(apex, i + 1);
        if (turnsAgainst(gridArea(points[apex], points[b], points[c])))
            continue;
        int* t = corners[triangles++];
        t[0] = apex;
        t[1] = b;
        t[2] = c;
    }
}

bool PolygonFan::turnsAgainst(std::int64_t triangleArea) const
{
    // A zero-area triangle never counts as turning against, so it is kept.
    return area > 0 ? triangleArea < 0 : triangleArea > 0;
}

bool PolygonFan::fansCleanlyFrom(int apex) const
{
    for (int i = 1; i + 1 < count; ++i)
        if (turnsAgainst(gridArea(points[apex], points[vertexAfter(apex, i)],
                                  points[vertexAfter(apex, i + 1)])))
            return false;
    return true;
}

int PolygonFan::vertexAfter(int apex, int steps) const
{
    const int i = apex + steps;
    return i < count ? i : i - count;
}
