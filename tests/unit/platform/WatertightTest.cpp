// Meshes whose triangles share edges, at random sub-pixel positions and in either winding, given
// in window pixels or through clip coordinates, each triangle adding one unit of light: every
// pixel inside a mesh is covered exactly once.
#include "GlideCore.h"
#include "TestMeshes.h"

#include <gtest/gtest.h>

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
} // namespace
