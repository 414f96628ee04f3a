#pragma once
// Meshes of triangles sharing edges at random sub-pixel positions, and their outlines, for
// tests that every pixel inside a mesh is drawn exactly once. Every position is a multiple of
// 1/16 of a pixel, so edges often pass exactly through pixel centres.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

struct MeshPoint
{
    double x, y;
};

constexpr double gridSteps = 16.0;
// The position on the grid of sixteenths nearest (x, y).
MeshPoint onGrid(double x, double y);

using MeshTriangle = std::array<MeshPoint, 3>;
using MeshOutline = std::vector<MeshPoint>;

struct TestMesh
{
    std::vector<MeshTriangle> triangles;
    MeshOutline outline;
};

class MeshRandom
{
  public:
    explicit MeshRandom(unsigned seed) : engine(seed) {}
    double between(double low, double high);

  private:
    std::mt19937 engine;
};

// A fan around a point near the middle of a width x height picture, reaching from 6 pixels to
// about 0.4 of the smaller side; reversed turns every triangle the other way.
TestMesh randomFan(MeshRandom& random, double width, double height, bool reversed);
// A strip of triangles between a jagged top and bottom row across the picture, windings
// alternating as a strip's do.
TestMesh randomStrip(MeshRandom& random, double width, double height);
// Corners of a grid of cells x cells squares of `cell` pixels from (start, start), each corner
// moved by up to `jitter` either way; rows of corners, top first.
std::vector<std::vector<MeshPoint>> jitteredGrid(MeshRandom& random, int cells, double cell,
                                                 double start, double jitter);

// A quad with corners a, b, c, d whose corner b lies so nearly on the line from a to c that
// snapping to the grid carries it across that line, and two triangles round b beyond the quad
// sharing its edges a-b and b-c; the three fill the outline a, p, c, d. Turned or mirrored by
// `turn` (0 to 7) within a square of 64 pixels; the quad's corners are listed from corner
// `first` (0 to 3), the other way round when `reversed`.
struct FoldedQuadMesh
{
    std::array<MeshPoint, 4> quad;
    TestMesh around;
};

constexpr int foldTurns = 8;
FoldedQuadMesh foldedQuadMesh(int turn, int first, bool reversed);

// One triangle beyond each edge of a convex polygon, sharing the edge, its third corner `height`
// pixels out from the edge's middle; with the polygon they fill the outline.
TestMesh trianglesAround(const MeshOutline& polygon, double height);

// A convex polygon of `corners` vertices round `centre`, up to `reach` pixels long and as thin as
// a fiftieth of that, turned any way; not on the grid, listed from any vertex, either way round.
MeshOutline randomConvexPolygon(MeshRandom& random, int corners, MeshPoint centre, double reach);

// The polygon with one corner cut off close by, as the near plane cuts one: the corner gives way
// to two vertices within half a pixel of it and short of the middles of its edges.
MeshOutline cutCloseToACorner(MeshRandom& random, MeshOutline polygon);

struct NamedPolygon
{
    const char* what;
    MeshOutline polygon;
};

// Polygons as the plug-ins hand them over, in window pixels, whose vertices snapping brings so
// close that no corner fans cleanly, or lays on one line.
extern const std::vector<NamedPolygon> polygonsSnappingThins;

// Covers a pixel centre at (x + 0.5, y + 0.5) must get: 1 inside the outline, 0 outside, -1
// when it lies within `margin` of the outline, where the rule for shared edges decides.
int expectedCovers(const MeshOutline& outline, int x, int y, double margin);

// Every pixel of a width x height picture covered at most once, and as expectedCovers says
// where it is sure; `covers` gives a pixel's count. Names the first pixel that is not.
testing::AssertionResult coveredOnce(const MeshOutline& outline, int width, int height,
                                     double margin, const std::function<int(int, int)>& covers);
