// Meshes drawn through a Glide plug-in onto the stand-in card, on every way the plug-in hands
// vertices over (clip coordinates mapped by the card's viewport, or window coordinates it maps
// itself), each triangle adding one unit of light: every pixel inside a mesh is covered once,
// across the edges the triangles share and where the plug-in clips a mesh at the window's edge.
#include "ApplicationObject.h"
#include "PluginSettings.h"
#ifdef WATERTIGHT_GLIDE2
#include "Glide2Api.h"
#include "Glide2Rasterizer.h"
#else
#include "Glide3Api.h"
#include "Glide3Rasterizer.h"
#endif
#include "StandInControl.h"
#include "TestMeshes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
#ifdef WATERTIGHT_GLIDE2
#define WATERTIGHT_FIXTURE Glide2WatertightTest
using TestedRasterizer = Glide2Rasterizer;
// Glide 2 has one path: window coordinates placed on the grid by the 2^19 offset.
const char* const kCards[] = {"Voodoo2"};
#else
#define WATERTIGHT_FIXTURE Glide3WatertightTest
using TestedRasterizer = Glide3Rasterizer;
const char* const kCards[] = {"Voodoo2", "Voodoo Graphics"};
#endif

constexpr int width = 160;
constexpr int height = 120;
// One unit of red: 8 of 255, level 1 of 31 in the card's buffer.
constexpr float unitRed = 8.0f / 255.0f;
// The plug-in's matrices move a vertex by far less than this, and the card snaps it back onto
// the grid of sixteenths it was given on: only centres on the outline may fall either way.
constexpr double outlineMargin = 1e-3;
// Vertices off the grid move by up to half a sixteenth each way when snapped onto it.
constexpr double snapMargin = 1.0 / 16;

Vertex unit(MeshPoint p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0, unitRed, 0, 0, 1, 0, 0};
}

class WATERTIGHT_FIXTURE : public testing::Test
{
  protected:
    void SetUp() override { setPluginSettings(&settings); }

    void TearDown() override
    {
        rasterizer.reset();
        if (window)
            DestroyWindow(window);
        setPluginSettings(nullptr);
    }

    // A fresh card of that name, the plug-in open on a preview window, adding light in 2-D.
    RasterizerBase& opened(const char* card)
    {
        rasterizer.reset();
        standInReset();
        standInSetHardwareName(card);
        if (!window)
            window = CreateWindowExA(0, "STATIC", "watertight", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                     height, nullptr, nullptr, nullptr, nullptr);
        rasterizer = std::make_unique<TestedRasterizer>(false);
        rasterizer->open(window);
        return *rasterizer;
    }

    static void startFrame(RasterizerBase& r)
    {
        r.disable(FeatureDither);
        r.disable(FeatureTexture2D);
        r.clear(true, 0, 0, 0, 1, false, 1);
        r.set2DProjection(0, 1, 0, 1, 0, 0);
        r.setBlend(BlendOne, BlendOne);
    }

    static void drawTriangles(RasterizerBase& r, const TestMesh& m)
    {
        for (const MeshTriangle& t : m.triangles) {
            const Vertex v[3] = {unit(t[0]), unit(t[1]), unit(t[2])};
            r.drawTriangle(&v[0], &v[1], &v[2]);
        }
    }

    static void drawMesh(RasterizerBase& r, const TestMesh& m)
    {
        startFrame(r);
        drawTriangles(r, m);
        r.endFrame();
    }

    // The frame just shown, one read for all its pixels.
    void readFrame()
    {
        ASSERT_TRUE(grLfbReadRegion(BufferFront, 0, 0, width, height, width * 2, frame));
    }

    // Units of light at a pixel of the frame read last.
    int units(int x, int y) const { return frame[y * width + x] >> 11; }

    void expectCoveredOnce(const MeshOutline& outline, const char* card, unsigned seed,
                           double margin = outlineMargin)
    {
        readFrame();
        EXPECT_TRUE(coveredOnce(outline, width, height, margin,
                                [this](int x, int y) { return units(x, y); }))
            << card << " " << seed;
    }

    ApplicationObject settings;
    HWND window = nullptr;
    std::unique_ptr<RasterizerBase> rasterizer;
    std::uint16_t frame[width * height] = {};
};

TEST_F(WATERTIGHT_FIXTURE, FansAndStripsCoverEveryPixelInsideOnce)
{
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            MeshRandom random(seed);
            const TestMesh fan = randomFan(random, width, height, seed % 2 == 0);
            drawMesh(r, fan);
            expectCoveredOnce(fan.outline, card, seed);
            const TestMesh strip = randomStrip(random, width, height);
            drawMesh(r, strip);
            expectCoveredOnce(strip.outline, card, seed);
        }
    }
}

// Snapping folds the quad at its corner b: whichever corner the plug-in hands over first and
// whichever way round, it fills its part of the mesh once, beside the triangles round b.
TEST_F(WATERTIGHT_FIXTURE, QuadFoldedBySnappingFillsItsPartOnce)
{
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned turn = 0; turn < foldTurns; ++turn) {
            const FoldedQuadMesh m =
                foldedQuadMesh(static_cast<int>(turn), static_cast<int>(turn / 2), turn % 2 == 1);
            startFrame(r);
            drawTriangles(r, m.around);
            Vertex quad[4];
            for (size_t i = 0; i < 4; ++i)
                quad[i] = unit(m.quad[i]);
            r.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
            r.endFrame();
            expectCoveredOnce(m.around.outline, card, turn, snapMargin);
        }
    }
}

// A grid of quads larger than the window: the plug-in clips the quads at its edges and the card
// splits each into triangles; the window is covered once all over.
TEST_F(WATERTIGHT_FIXTURE, GridOfQuadsClippedAtTheWindowCoversItOnce)
{
    constexpr int cells = 16;
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned seed = 1; seed <= 6; ++seed) {
            MeshRandom random(seed);
            const auto corner = jitteredGrid(random, cells, 12.0, -9.0, 3.5);
            startFrame(r);
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const Vertex quad[4] = {unit(corner[j][i]), unit(corner[j][i + 1]),
                                            unit(corner[j + 1][i + 1]), unit(corner[j + 1][i])};
                    r.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
                }
            r.endFrame();
            readFrame();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(units(x, y), 1)
                        << card << " seed " << seed << " at " << x << ", " << y;
        }
    }
}
} // namespace
