/*
 * Fills triangles, polygons, lines and points into one band of rows of an RGB 565 buffer, passing
 * each run of pixels to a span function from ShadeState. Edges are walked row by row with
 * EdgeCursor, an exact whole-and-remainder form of floor(K / divisor) that is stepped by addition.
 * Triangles fill between their left and right edges. Polygons gather packed winding and fan-plane
 * changes for each row, sort them, and shade runs of positive winding through RowRuns.
 */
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
    // Computes the row value directly for the starting row; later rows use nextRow, which carries
    // the remainder k - whole * divisor.
    const std::int64_t k = e.rowValue0 + row * e.rowStep();
    const std::int64_t whole = floorDivide(k, e.divisor);
    return {whole, static_cast<std::int32_t>(k - whole * e.divisor)};
}

void nextRow(EdgeCursor* c, const GridEdge& e)
{
    // With divisor 10, part 7 and partStep 5, part becomes 2 and whole gains 1. A single carry is
    // enough only while part and partStep each stay below divisor.
    c->whole += e.wholeStep;
    c->part += e.partStep;
    if (c->part >= e.divisor) {
        c->part -= e.divisor;
        ++c->whole;
    }
}

int columnOf(const EdgeCursor& c, const GridEdge& e)
{
    // Clamping keeps the column within int. A left edge's column is the negated whole, so floor(K
    // / divisor) becomes ceil(-K / divisor).
    const std::int64_t column = std::min(std::max(c.whole, -columnReach), columnReach);
    return static_cast<int>(e.left ? -column : column);
}

std::uint16_t* rowOf(const BandTarget& band, int y)
{
    return band.pixels + static_cast<size_t>(y) * band.stride;
}

// From a column on along a row, the winding and the fan triangle change by a step of -1, 0 or
// +1 each. A change is one integer, so that sorting moves whole values: the column in the high
// half, offset to order as unsigned, the two steps below.
using RowChange = std::uint64_t;

RowChange changeAt(int column, int windingStep, int planeStep)
{
    // Flipping the sign bit makes unsigned order follow signed columns: -1 becomes 0x7FFFFFFF and
    // 0 becomes 0x80000000. Each step plus one fits in two bits, so winding -1 with plane +1 packs
    // as 0 << 2 | 2 = 2.
    const std::uint32_t key = static_cast<std::uint32_t>(column) ^ 0x80000000u;
    const auto steps = static_cast<std::uint32_t>((windingStep + 1) << 2 | (planeStep + 1));
    return static_cast<std::uint64_t>(key) << 32 | steps;
}

int changeColumn(RowChange c)
{
    return static_cast<int>(static_cast<std::uint32_t>(c >> 32) ^ 0x80000000u);
}

int windingStepOf(RowChange c)
{
    return static_cast<int>(c >> 2 & 3) - 1;
}

int planeStepOf(RowChange c)
{
    return static_cast<int>(c & 3) - 1;
}

// A row's changes are few: sorted by insertion.
void sortByColumn(RowChange* changes, int count)
{
    for (int i = 1; i < count; ++i) {
        const RowChange c = changes[i];
        int j = i;
        // Whole values are compared, so changes at the same column are ordered by their steps;
        // drawRow applies all of a column's changes together anyway.
        for (; j > 0 && changes[j - 1] > c; --j)
            changes[j] = changes[j - 1];
        changes[j] = c;
    }
}

// Runs of pixels along a row, each shaded in one call with the plane of its fan triangle; a run
// continues while the next piece starts where it ends, in the same plane.
class RowRuns
{
  public:
    RowRuns(const PolygonShape& p, const ShadeState& s, std::uint16_t* row, int y)
        : polygon(p), state(s), row(row), y(y)
    {
    }

    void add(int from, int to, int plane)
    {
        if (end == from && plane == runPlane) {
            end = to;
            return;
        }
        finish();
        start = from;
        end = to;
        runPlane = plane;
    }

    void finish()
    {
        // A runPlane of -1 means nothing has been added. finish leaves the run in place, so it is
        // called once after the row's last add.
        if (runPlane < 0)
            return;
        const AttributePlanes& planes = polygon.planes[runPlane];
        (planes.perspective ? state.perspective : state.affine)(state, planes, row, start, end, y);
    }

  private:
    const PolygonShape& polygon;
    const ShadeState& state;
    std::uint16_t* row;
    int y;
    int start = 0;
    int end = 0;
    int runPlane = -1;
};

// The pixels of positive winding between the polygon's first and last columns.
void drawRow(const PolygonShape& p, RowRuns* runs, const RowChange* changes, int count, int plane)
{
    int winding = 0;
    // Changes at or left of the first column are applied before the first run; those at or beyond
    // maxX never are.
    int x = p.bounds.minX;
    int i = 0;
    const auto apply = [&] {
        for (; i < count && changeColumn(changes[i]) <= x; ++i) {
            winding += windingStepOf(changes[i]);
            plane += planeStepOf(changes[i]);
        }
    };
    apply();
    while (x < p.bounds.maxX) {
        const int next =
            i < count ? std::min(changeColumn(changes[i]), p.bounds.maxX) : p.bounds.maxX;
        if (winding > 0)
            runs->add(x, next, plane);
        x = next;
        apply();
    }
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
        // left and right are inclusive columns: the largest left-edge column and the smallest
        // right-edge column, held to the bounds. On an empty row, left is greater than right.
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

void SoftwareRasterizer::polygon(const PolygonShape& p, const ShadeState& s, const BandTarget& band)
{
    const int first = std::max(p.bounds.minY, band.top);
    const int end = std::min(p.bounds.maxY, band.bottom);
    if (first >= end)
        return;
    EdgeCursor edgeAt[maxPolygonVertices];
    for (int e = 0; e < p.edgeCount; ++e)
        edgeAt[e] = startEdge(p.edges[e].line, std::max(first, p.edges[e].firstRow));
    EdgeCursor fanAt[maxPolygonVertices];
    for (int f = 0; f < p.fanLineCount; ++f)
        if (p.fanLines[f].sloped)
            fanAt[f] = startEdge(p.fanLines[f].line, first);
    RowChange changes[2 * maxPolygonVertices];
    for (int y = first; y < end; ++y) {
        int count = 0;
        for (int e = 0; e < p.edgeCount; ++e) {
            const PolygonEdge& edge = p.edges[e];
            if (y < edge.firstRow || y >= edge.endRow)
                continue;
            changes[count++] = changeAt(columnOf(edgeAt[e], edge.line), edge.winding, 0);
            nextRow(&edgeAt[e], edge.line);
        }
        // plane starts as the number of fan lines the leftmost pixel is already past. Level lines
        // count by their rows. Lines past to the left count one and step down at their column,
        // while lines past to the right step up there.
        int plane = 0;
        for (int f = 0; f < p.fanLineCount; ++f) {
            const FanLine& line = p.fanLines[f];
            if (!line.sloped) {
                plane += y >= line.firstPastRow && y < line.endPastRow ? 1 : 0;
                continue;
            }
            changes[count++] = changeAt(columnOf(fanAt[f], line.line), 0, line.pastRight ? 1 : -1);
            plane += line.pastRight ? 0 : 1;
            nextRow(&fanAt[f], line.line);
        }
        sortByColumn(changes, count);
        RowRuns runs(p, s, rowOf(band, y), y);
        drawRow(p, &runs, changes, count, plane);
        runs.finish();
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
    const int first = std::max(pixelOfGrid(fromMajor), l.xMajor ? r.minX : r.minY);
    const int last = std::min(pixelOfGrid(toMajor), (l.xMajor ? r.maxX : r.maxY) - 1);
    const SpanFunction span = l.perspective ? s.perspective : s.affine;
    for (int i = first; i <= last; ++i) {
        // The major centre is held to the segment's ends. The minor pixel is exact in 64 bits:
        // with G = gridUnits, fromMinor 0, rise 3G, length 6G and along 2G gives floor(6G² / 6G²)
        // = 1.
        const int at = std::min(std::max(i * gridUnits + gridUnits / 2, fromMajor), toMajor);
        const std::int64_t along = at - fromMajor;
        const int m =
            length > 0 ? static_cast<int>(floorDivide(
                             std::int64_t{fromMinor} * length + along * rise, gridUnits * length))
                       : pixelOfGrid(fromMinor);
        const int x = l.xMajor ? i : m;
        const int y = l.xMajor ? m : i;
        if (x < r.minX || x >= r.maxX || y < r.minY || y >= r.maxY)
            continue;
        // Values are interpolated by the fraction along the major axis and shaded as one constant
        // pixel.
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
    // Points use the affine span, as setUpPoint builds their planes without perspective.
    if (p.y >= band.top && p.y < band.bottom)
        s.affine(s, p.planes, rowOf(band, p.y), p.x, p.x + 1, p.y);
}
