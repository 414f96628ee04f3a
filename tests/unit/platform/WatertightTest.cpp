// Meshes whose triangles share edges, at random sub-pixel positions and in either winding, each
// triangle adding one unit of light: every pixel inside a mesh is covered exactly once.
#include "GlideCore.h"
#include "TestMeshes.h"

#include <gtest/gtest.h>

namespace {
constexpr int side = 64;
// One unit of red: level 1 of 31 in the buffer, 8 of 255 in a vertex.
constexpr float unitRed = 8.0f;
// Snapping moves a vertex by at most 1/32 of a pixel, and so an edge: pixel centres nearer an
// outline than this may fall either way.
constexpr double outlineMargin = 0.05;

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

    static CoreVertex unit(MeshPoint p)
    {
        return {static_cast<float>(p.x), static_cast<float>(p.y), 1.0f, unitRed, 0, 0, 255, 0, 0};
    }

    void draw(const TestMesh& m)
    {
        core.clear(0, true);
        for (const MeshTriangle& t : m.triangles) {
            const CoreVertex v[3] = {unit(t[0]), unit(t[1]), unit(t[2])};
            core.drawPolygon(3, v);
        }
    }

    // Units of light at a pixel, rows counted as the window's from the top.
    int units(int x, int y) { return core.buffers.buffer(BufferBack)[y * side + x] >> 11; }

    void expectCoveredOnce(const MeshOutline& outline, const char* what, unsigned seed)
    {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int seen = units(x, y);
                ASSERT_LE(seen, 1) << what << " " << seed << " at " << x << ", " << y;
                const int expected = expectedCovers(outline, x, y, outlineMargin);
                if (expected >= 0) {
                    ASSERT_EQ(seen, expected) << what << " " << seed << " at " << x << ", " << y;
                }
            }
    }

    GlideCore core;
};

TEST_F(WatertightTest, FansCoverEveryPixelInsideExactlyOnce)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        MeshRandom random(seed);
        const TestMesh m = randomFan(random, side, side, seed % 2 == 0);
        draw(m);
        expectCoveredOnce(m.outline, "fan", seed);
    }
}

TEST_F(WatertightTest, StripsCoverEveryPixelInsideExactlyOnce)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        MeshRandom random(seed);
        const TestMesh m = randomStrip(random, side, side);
        draw(m);
        expectCoveredOnce(m.outline, "strip", seed);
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
            MeshRandom random(seed);
            const auto corner = jitteredGrid(random, cells, 8.0, -9.0, 2.5);
            core.origin = origin;
            core.clear(0, true);
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const CoreVertex quad[4] = {unit(corner[j][i]), unit(corner[j][i + 1]),
                                                unit(corner[j + 1][i + 1]), unit(corner[j + 1][i])};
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
