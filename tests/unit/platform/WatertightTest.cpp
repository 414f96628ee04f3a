// Meshes whose triangles share edges, at random sub-pixel positions and in either winding, given
// in window pixels or through clip coordinates, each triangle adding one unit of light: every
// pixel inside a mesh is covered exactly once.
#include "GlideCore.h"
#include "TestMeshes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr int side = 64;
// One unit of red: level 1 of 31 in the buffer, 8 of 255 in a vertex.
constexpr float unitRed = 8.0f;
// Vertices come near the card's grid, which snaps them onto it: only centres on the outline may
// fall either way.
constexpr double outlineMargin = 1e-3;
// Vertices off the grid move by up to half a sixteenth each way when snapped onto it.
constexpr double snapMargin = 1.0 / 16;
// A vertex's w on the way through clip coordinates.
constexpr float clipW = 1.7f;
// How far beyond a polygon's edges the triangles sharing them reach.
constexpr double neighbourReach = 3.0;

// How vertices reach the card: in window pixels as given, or through clip coordinates divided
// by w and mapped to the window as the card maps them, which leaves them a rounding off.
enum class VertexPath
{
    Window,
    ClipSpace,
};

const VertexPath kPaths[] = {VertexPath::Window, VertexPath::ClipSpace};

float throughClipSpace(double pixels)
{
    const float half = side * 0.5f;
    const float clip = (static_cast<float>(pixels) / half - 1.0f) * clipW;
    return (clip * (1.0f / clipW) + 1.0f) * half;
}

class WatertightTest : public testing::Test
{
  protected:
    WatertightTest()
    {
        core.open(nullptr, side, side);
        core.pipeline.state.dither = DitherOff;
        core.pipeline.state.blendSource = BlendValueOne;
        core.pipeline.state.blendDestination = BlendValueOne;
    }

    static CoreVertex unit(MeshPoint p, VertexPath path)
    {
        const bool window = path == VertexPath::Window;
        return {window ? static_cast<float>(p.x) : throughClipSpace(p.x),
                window ? static_cast<float>(p.y) : throughClipSpace(p.y),
                1.0f,
                unitRed,
                0,
                0,
                255,
                0,
                0};
    }

    void draw(const TestMesh& m, VertexPath path)
    {
        core.clear(0, true);
        for (const MeshTriangle& t : m.triangles) {
            const CoreVertex v[3] = {unit(t[0], path), unit(t[1], path), unit(t[2], path)};
            core.drawPolygon(3, v);
        }
    }

    void drawPolygon(const MeshOutline& polygon, VertexPath path)
    {
        std::vector<CoreVertex> v;
        for (const MeshPoint& p : polygon)
            v.push_back(unit(p, path));
        core.drawPolygon(static_cast<int>(v.size()), v.data());
    }

    // Every pixel inside the outline is covered once: only centres within snapping's reach of
    // it may fall either way, and none is covered twice.
    void expectSnappedCoveredOnce(const MeshOutline& outline, const std::string& what)
    {
        EXPECT_TRUE(coveredOnce(outline, side, side, snapMargin, [this](int x, int y) {
            return units(x, y);
        })) << what;
    }

    void expectAloneCoveredOnce(const MeshOutline& polygon, VertexPath path,
                                const std::string& what)
    {
        core.clear(0, true);
        drawPolygon(polygon, path);
        expectSnappedCoveredOnce(polygon, what + " alone");
    }

    // Beside a triangle on each of its edges, sharing it.
    void expectBesideAllCoveredOnce(const MeshOutline& polygon, VertexPath path,
                                    const std::string& what)
    {
        const TestMesh around = trianglesAround(polygon, neighbourReach);
        draw(around, path);
        drawPolygon(polygon, path);
        expectSnappedCoveredOnce(around.outline, what + " beside its neighbours");
    }

    // Beside the triangle on one of its edges at a time.
    void expectBesideEachCoveredOnce(const MeshOutline& polygon, VertexPath path,
                                     const std::string& what)
    {
        const TestMesh around = trianglesAround(polygon, neighbourReach);
        for (size_t i = 0; i < polygon.size(); ++i) {
            TestMesh pair;
            pair.triangles = {around.triangles[i]};
            pair.outline = polygon;
            pair.outline.insert(pair.outline.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                around.triangles[i][2]);
            draw(pair, path);
            drawPolygon(polygon, path);
            expectSnappedCoveredOnce(pair.outline, what + " beside edge " + std::to_string(i));
        }
    }

    // Units of light at a pixel, rows counted as the window's from the top.
    int units(int x, int y) { return core.buffers.buffer(BufferBack)[y * side + x] >> 11; }

    void expectCoveredOnce(const MeshOutline& outline, const char* what, unsigned seed)
    {
        EXPECT_TRUE(coveredOnce(outline, side, side, outlineMargin,
                                [this](int x, int y) { return units(x, y); }))
            << what << " " << seed;
    }

    GlideCore core;
};

TEST_F(WatertightTest, FansCoverEveryPixelInsideExactlyOnce)
{
    for (VertexPath path : kPaths)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            MeshRandom random(seed);
            const TestMesh m = randomFan(random, side, side, seed % 2 == 0);
            draw(m, path);
            expectCoveredOnce(m.outline, "fan", seed);
        }
}

TEST_F(WatertightTest, StripsCoverEveryPixelInsideExactlyOnce)
{
    for (VertexPath path : kPaths)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            MeshRandom random(seed);
            const TestMesh m = randomStrip(random, side, side);
            draw(m, path);
            expectCoveredOnce(m.outline, "strip", seed);
        }
}

// Snapping folds the quad at its corner b: drawn as a fan from any corner, in either direction
// and by either path, it still fills its part of the mesh once, beside the triangles round b.
TEST_F(WatertightTest, QuadFoldedBySnappingFillsItsPartOnce)
{
    for (VertexPath path : kPaths)
        for (int turn = 0; turn < foldTurns; ++turn)
            for (int first = 0; first < 4; ++first)
                for (bool reversed : {false, true}) {
                    const FoldedQuadMesh m = foldedQuadMesh(turn, first, reversed);
                    draw(m.around, path);
                    CoreVertex quad[4];
                    for (int i = 0; i < 4; ++i)
                        quad[i] = unit(m.quad[static_cast<size_t>(i)], path);
                    core.drawPolygon(4, quad);
                    EXPECT_TRUE(coveredOnce(m.around.outline, side, side, snapMargin,
                                            [this](int x, int y) { return units(x, y); }))
                        << "turn " << turn << " first " << first << " reversed " << reversed
                        << " path " << static_cast<int>(path);
                }
}

// Quads on a jittered grid reaching past every side of the buffer, each split by the card into
// two triangles around its first corner: the buffer is covered once all over, whichever way up
// its rows are counted.
TEST_F(WatertightTest, GridOfSplitQuadsCoversTheWholeBufferOnce)
{
    constexpr int cells = 10;
    for (int origin : {OriginUpperLeft, OriginLowerLeft}) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            const VertexPath path = kPaths[seed % 2];
            MeshRandom random(seed);
            const auto corner = jitteredGrid(random, cells, 8.0, -9.0, 2.5);
            core.origin = origin;
            core.clear(0, true);
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const CoreVertex quad[4] = {
                        unit(corner[j][i], path), unit(corner[j][i + 1], path),
                        unit(corner[j + 1][i + 1], path), unit(corner[j + 1][i], path)};
                    core.drawPolygon(4, quad);
                }
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    ASSERT_EQ(units(x, y), 1)
                        << "seed " << seed << " origin " << origin << " at " << x << ", " << y;
        }
    }
}

// As the near plane cuts a polygon close to a corner, in any position, with any vertex first.
TEST_F(WatertightTest, PolygonsCutCloseToACornerCoverEveryPixelInsideOnce)
{
    for (VertexPath path : kPaths)
        for (unsigned seed = 1; seed <= 200; ++seed) {
            MeshRandom random(seed);
            const int corners = 3 + static_cast<int>(seed % 6);
            const MeshPoint middle = {side / 2 + random.between(-3, 3),
                                      side / 2 + random.between(-3, 3)};
            const MeshOutline polygon =
                cutCloseToACorner(random, randomConvexPolygon(random, corners, middle, side * 0.4));
            const std::string what =
                "seed " + std::to_string(seed) + " path " + std::to_string(static_cast<int>(path));
            expectAloneCoveredOnce(polygon, path, what);
            expectBesideAllCoveredOnce(polygon, path, what);
        }
}

TEST_F(WatertightTest, PolygonsThatSnappingThinsOrFlattensCoverEachPixelOnce)
{
    for (const NamedPolygon& c : polygonsSnappingThins) {
        expectAloneCoveredOnce(c.polygon, VertexPath::Window, c.what);
        expectBesideAllCoveredOnce(c.polygon, VertexPath::Window, c.what);
    }
}

// Snapped, the first two vertices cross the closing edge: the outline ties a small loop round
// the centre of pixel (15, 12) that runs against the polygon. The loop is the neighbours' on
// either edge, not the polygon's. (Beside both at once the pixel is theirs twice: snapping
// folds the two triangles over each other there.)
TEST_F(WatertightTest, PolygonWhoseSnappedOutlineTiesALoopLeavesItToTheNeighbours)
{
    const MeshOutline polygon = {{15.38283, 12.46783},
                                 {15.43138, 12.47484},
                                 {20.997, 13.37984},
                                 {22.15229, 14.38295},
                                 {22.30932, 14.58669}};
    expectAloneCoveredOnce(polygon, VertexPath::Window, "loop");
    EXPECT_EQ(units(15, 12), 0);
    expectBesideEachCoveredOnce(polygon, VertexPath::Window, "loop");
}
} // namespace
