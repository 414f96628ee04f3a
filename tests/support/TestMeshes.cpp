/*
 * Generates meshes of triangles that share edges, together with the outline they should fill
 * exactly, and checks a per-pixel cover count against that outline. All randomness comes from one
 * MeshRandom engine, so the same seed and the same calls replay a whole mesh. Fans, strips and
 * jittered grids snap their points with onGrid; the convex-polygon helpers and trianglesAround's
 * apexes do not. coveredOnce walks every pixel, fails on any double cover, and compares single
 * covers with expectedCovers. expectedCovers abstains with -1 near the outline, where the
 * shared-edge rule and not the geometry decides.
 */
#include "TestMeshes.h"

#include <algorithm>
#include <cmath>

namespace {
// A full turn in radians, 2π.
constexpr double fullTurn = 6.283185307179586;

// Even-odd test along a ray from (x, y) towards +x: each edge the ray crosses flips `inside`. An
// edge counts only when its ends lie on opposite sides of y, so a horizontal edge is skipped
// before its zero height is divided by.
bool insideOutline(const MeshOutline& o, double x, double y)
{
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge from the last vertex to
    // the first is tested too; an empty outline tests no edge and gives false.
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if ((o[i].y > y) != (o[j].y > y) &&
            x < (o[j].x - o[i].x) * (y - o[i].y) / (o[j].y - o[i].y) + o[i].x)
            inside = !inside;
    return inside;
}

double squaredDistanceToSegment(MeshPoint p, MeshPoint a, MeshPoint b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    // Clamping t to 0..1 picks the nearer end when the foot of the perpendicular falls off the
    // segment: p (6, 1) with a (0, 0) and b (4, 0) gives along 1.5, t 1, and a result of 4 + 1 =
    // 5.
    const double t = std::min(1.0, std::max(0.0, along));
    const double ex = p.x - (a.x + t * dx);
    const double ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}

// Compares squared distances with margin squared, so no square root is taken; it returns true as
// soon as one edge, the closing one included, is closer than margin.
bool nearOutline(const MeshOutline& o, MeshPoint p, double margin)
{
    for (size_t i = 0, j = o.size() - 1; i < o.size(); j = i++)
        if (squaredDistanceToSegment(p, o[j], o[i]) < margin * margin)
            return true;
    return false;
}
} // namespace

double MeshRandom::between(double low, double high)
{
    // A fresh distribution on [low, high) is built per call over the shared engine, so only the
    // seed and the order of calls fix the values.
    return std::uniform_real_distribution<double>(low, high)(engine);
}

MeshPoint onGrid(double x, double y)
{
    // Rounds each coordinate to the nearest sixteenth: 3.03 × 16 = 48.48 rounds to 48 and gives
    // 3.0, while 3.04 gives 48.64, then 49, then 3.0625.
    return {std::round(x * gridSteps) / gridSteps, std::round(y * gridSteps) / gridSteps};
}

TestMesh randomFan(MeshRandom& random, double width, double height, bool reversed)
{
    // The centre lies within 6 pixels of the picture's middle on each axis, snapped like every rim
    // vertex.
    const MeshPoint centre =
        onGrid(width / 2 + random.between(-6, 6), height / 2 + random.between(-6, 6));
    const double reach = std::min(width, height) * 0.4;
    MeshOutline rim;
    // Rim vertices sit 0.2 to 0.9 radians apart at random radii. The first angle is below 0.5 and
    // the loop stops before 2π − 0.2, so the closing gap from the last vertex back to the first is
    // more than 0.2 radians.
    for (double angle = random.between(0, 0.5); angle < fullTurn - 0.2;
         angle += random.between(0.2, 0.9)) {
        const double radius = random.between(6, reach);
        rim.push_back(
            onGrid(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
    }
    TestMesh m;
    // Triangle i joins the centre to rim vertices i and i + 1, the last one wrapping to vertex 0,
    // so neighbours share the spoke to rim[i + 1] and the fan closes. Reversed swaps the two rim
    // corners.
    for (size_t i = 0; i < rim.size(); ++i) {
        const MeshPoint a = rim[i];
        const MeshPoint b = rim[(i + 1) % rim.size()];
        m.triangles.push_back(reversed ? MeshTriangle{centre, b, a} : MeshTriangle{centre, a, b});
    }
    // The centre is inside, so the rim alone bounds the fan.
    m.outline = rim;
    return m;
}

TestMesh randomStrip(MeshRandom& random, double width, double height)
{
    std::vector<MeshPoint> top;
    std::vector<MeshPoint> bottom;
    // Columns start 2 to 6 pixels in and step 4.5 to 7.5 pixels. Top points lie at 10–20% of the
    // height and bottom points at 75–90%, each shifted up to a pixel sideways.
    for (double x = random.between(2, 6); x < width - 4; x += random.between(4.5, 7.5)) {
        top.push_back(onGrid(x + random.between(-1, 1), random.between(0.1, 0.2) * height));
        bottom.push_back(onGrid(x + random.between(-1, 1), random.between(0.75, 0.9) * height));
    }
    // The order zig-zags top0, bottom0, top1, bottom1 and so on. Triangle i takes entries i to i +
    // 2, so (t0, b0, t1) and then (b0, t1, b1) share an edge and wind opposite ways; with fewer
    // than two columns there are no triangles.
    std::vector<MeshPoint> order;
    for (size_t i = 0; i < top.size(); ++i) {
        order.push_back(top[i]);
        order.push_back(bottom[i]);
    }
    TestMesh m;
    for (size_t i = 0; i + 2 < order.size(); ++i)
        m.triangles.push_back({order[i], order[i + 1], order[i + 2]});
    // The top row runs left to right and the bottom row is appended right to left, closing one
    // ring round the strip.
    m.outline = top;
    m.outline.insert(m.outline.end(), bottom.rbegin(), bottom.rend());
    return m;
}

std::vector<std::vector<MeshPoint>> jitteredGrid(MeshRandom& random, int cells, double cell,
                                                 double start, double jitter)
{
    // There are cells + 1 rows of cells + 1 corners. With cells 2, cell 10 and start 5, a row's
    // corners lie at x 5, 15 and 25 before jitter and snapping.
    std::vector<std::vector<MeshPoint>> rows(static_cast<size_t>(cells) + 1);
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            rows[static_cast<size_t>(j)].push_back(
                onGrid(start + i * cell + random.between(-jitter, jitter),
                       start + j * cell + random.between(-jitter, jitter)));
    return rows;
}

namespace {
// Turns and mirrors that keep pixel centres on pixel centres and the grid on itself.
MeshPoint turned(MeshPoint p, int turn)
{
    constexpr double square = 64.0;
    // Bit 0 mirrors x to 64 − x, bit 1 mirrors y, and bit 2 swaps the axes after the mirrors, so
    // turns 0 to 7 give the eight symmetries of the square.
    const double x = turn & 1 ? square - p.x : p.x;
    const double y = turn & 2 ? square - p.y : p.y;
    return turn & 4 ? MeshPoint{y, x} : MeshPoint{x, y};
}
} // namespace

FoldedQuadMesh foldedQuadMesh(int turn, int first, bool reversed)
{
    // b lies a tenth of a sixteenth beyond the line from a to c; snapped, half a sixteenth
    // inside it, so the fan triangle a, b, c turns against the quad. Pixel centres such as
    // (8.5, 4.5) and (12.5, 6.5) lie in the fold between the snapped line and edges.
    const MeshPoint a = turned({0.3, 0.369}, turn);
    const MeshPoint b = turned({16.3, 8.4065}, turn);
    const MeshPoint c = turned({32.3, 16.4565}, turn);
    const MeshPoint d = turned({0.3, 40.369}, turn);
    const MeshPoint p = turned({32.3, 0.369}, turn);
    const MeshPoint corners[4] = {a, b, c, d};
    FoldedQuadMesh m;
    // The corners are taken from `first` onwards. Reversed indexes with 4 − i instead, so first 1
    // yields b, a, d, c: the same start, the other way round.
    for (int i = 0; i < 4; ++i)
        m.quad[static_cast<size_t>(i)] = corners[(first + (reversed ? 4 - i : i)) % 4];
    // Both triangles hang on b and share the edge b–p; one borders the quad along b–c, the other
    // along a–b, and together they fill the wedge towards p.
    m.around.triangles = {{b, c, p}, {b, p, a}};
    m.around.outline = {a, p, c, d};
    return m;
}

TestMesh trianglesAround(const MeshOutline& polygon, double height)
{
    // Twice the signed area, by the shoelace sum; its sign gives the winding. For (0, 0), (1, 0),
    // (1, 1) the terms are 0, 1 and 0, so the sum is 1.
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const MeshPoint a = polygon[i];
        const MeshPoint b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - a.y * b.x;
    }
    // Clockwise on the screen, rows counting down, the outside lies left of each edge.
    const double outwards = area > 0 ? 1.0 : -1.0;
    TestMesh m;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const MeshPoint a = polygon[i];
        const MeshPoint b = polygon[(i + 1) % polygon.size()];
        const MeshPoint middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The vector (b.y − a.y, a.x − b.x) is the unit edge direction turned a quarter. For edge
        // (0, 0)→(1, 0) of that positive-area triangle it is (0, −1), pointing away from the
        // triangle.
        const MeshPoint out = {outwards * (b.y - a.y) / length, outwards * (a.x - b.x) / length};
        const MeshPoint apex = {middle.x + out.x * height, middle.y + out.y * height};
        // The triangle runs the shared edge from b to a, against the polygon's direction, as
        // neighbours of one winding do, so it winds the same way as the polygon.
        m.triangles.push_back({b, a, apex});
        // The outline alternates each edge's start vertex with its apex, a ring enclosing the
        // polygon and every triangle.
        m.outline.push_back(a);
        m.outline.push_back(apex);
    }
    return m;
}

MeshOutline randomConvexPolygon(MeshRandom& random, int corners, MeshPoint centre, double reach)
{
    const double length = random.between(4, reach);
    // Breadth is the length times e^u, with u uniform in [ln 0.02, 0), so the ratio is log-uniform
    // between a fiftieth and one; u = ln 0.1 gives a tenth of the length.
    const double breadth = length * std::exp(random.between(std::log(0.02), 0.0));
    const double turn = random.between(0, fullTurn);
    std::vector<double> angles;
    for (int i = 0; i < corners; ++i)
        angles.push_back(random.between(0, fullTurn));
    // The corners lie on an ellipse with these half-axes. Sorting their angles keeps them in order
    // round it, which keeps the polygon convex before it is turned by `turn` about the centre.
    std::sort(angles.begin(), angles.end());
    MeshOutline p;
    for (double angle : angles) {
        const double along = length * std::cos(angle);
        const double across = breadth * std::sin(angle);
        p.push_back({centre.x + along * std::cos(turn) - across * std::sin(turn),
                     centre.y + along * std::sin(turn) + across * std::cos(turn)});
    }
    // Truncating a draw from [0, corners) picks a start vertex from 0 to corners − 1.
    const auto first = static_cast<std::ptrdiff_t>(random.between(0, corners));
    std::rotate(p.begin(), p.begin() + first, p.end());
    // Half the time the order is reversed, so both windings occur.
    if (random.between(0, 1) < 0.5)
        std::reverse(p.begin(), p.end());
    return p;
}

MeshOutline cutCloseToACorner(MeshRandom& random, MeshOutline p)
{
    const auto corner = static_cast<size_t>(random.between(0, static_cast<double>(p.size())));
    const MeshPoint v = p[corner];
    const auto towards = [&](MeshPoint to) {
        // Not past the middle of the edge, so the polygon stays convex.
        const double reach = std::exp(random.between(std::log(0.001), std::log(0.5)));
        // The distance from v is log-uniform between 0.001 and 0.5 pixels. On an edge 10 pixels
        // long, a reach of 0.2 gives along 0.02 and a point 0.2 pixels from the corner.
        const double along = std::min(reach / std::hypot(to.x - v.x, to.y - v.y), 0.5);
        return MeshPoint{v.x + (to.x - v.x) * along, v.y + (to.y - v.y) * along};
    };
    const MeshPoint before = towards(p[(corner + p.size() - 1) % p.size()]);
    const MeshPoint after = towards(p[(corner + 1) % p.size()]);
    // The corner is overwritten with `after` and `before` is inserted ahead of it, giving the
    // order previous, before, after, next. Inserting first would move the corner's slot before it
    // is overwritten.
    p[corner] = after;
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(corner), before);
    return p;
}

// Each entry pairs a description for a test's message with a fixed outline.
const std::vector<NamedPolygon> polygonsSnappingThins = {
    {"a quad cut by the near plane just past a corner",
     {{29.5354195, 25.4151287},
      {24.0310497, 8.95234108},
      {4.59596157, 52.4789124},
      {4.65343046, 52.464119},
      {24.9277172, 35.9184723}}},
    {"a triangle cut near two corners",
     {{17.3710442, 23.117836},
      {17.3856182, 23.1866894},
      {38.6634254, 57.9606934},
      {38.7186546, 58.0350952},
      {29.1169033, 8.85715008}}},
    {"a convex seven-gon 1.1 pixels wide",
     {{2.06721568, 6.02553654},
      {13.6866713, 12.7818193},
      {28.447752, 20.2174263},
      {31.1400967, 21.3378983},
      {31.201786, 21.3559399},
      {29.3409424, 19.8532276},
      {8.68399715, 8.84087563}}},
    // Every vertex snaps onto the line y = x / 2: nothing is left to draw.
    {"a six-gon within a fiftieth of a pixel of a line",
     {{4.0, 2.0}, {10.0, 4.98}, {20.0, 9.98}, {30.0, 15.0}, {20.0, 10.02}, {10.0, 5.02}}},
};

int expectedCovers(const MeshOutline& outline, int x, int y, double margin)
{
    // The pixel is judged at its centre, and nearness to the outline is tested first. A centre on
    // an edge therefore gives −1, never 0 or 1: for the square from (0, 0) to (4, 4) with margin
    // 0.1, pixel (1, 1) gives 1 and pixel (4, 1), 0.5 away, gives 0.
    const MeshPoint centre = {x + 0.5, y + 0.5};
    if (nearOutline(outline, centre, margin))
        return -1;
    return insideOutline(outline, centre.x, centre.y) ? 1 : 0;
}

testing::AssertionResult coveredOnce(const MeshOutline& outline, int width, int height,
                                     double margin, const std::function<int(int, int)>& covers)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int seen = covers(x, y);
            // A count above 1 always fails, and its message reports 1 without asking
            // expectedCovers. Otherwise the count fails only where expectedCovers is sure and
            // disagrees, so a cover of 1 at a −1 centre passes.
            const int expected = seen > 1 ? 1 : expectedCovers(outline, x, y, margin);
            if (seen > 1 || (expected >= 0 && seen != expected))
                return testing::AssertionFailure() << "pixel " << x << ", " << y << " covered "
                                                   << seen << " times, expected " << expected;
        }
    return testing::AssertionSuccess();
}
