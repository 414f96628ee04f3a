/*
 * Checks SceneHost's key handling and end-of-frame overlays through a RecordingRasterizer that
 * logs every call. The fixture points ApplicationObject::current at its own app, whose flags the
 * tests set and read. Teardown clears that pointer and resets the frame timer and rastbase state,
 * so timeSpeed and colourGain don't leak into the next test. '+' and '-' scale timeSpeed by five
 * percent within 0.2 to 2.5, and 'g'/'G' and 'r'/'R' flip the screen frame and device info
 * toggles. Overlays draw only in saver mode with their toggle on.
 */
#include "SceneHost.h"
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int width = 640;
constexpr int height = 480;

class SceneHostTest : public testing::Test
{
  protected:
    SceneHostTest() { ApplicationObject::current = &app; }
    ~SceneHostTest() override
    {
        ApplicationObject::current = nullptr;
        resetFrameTimer();
        resetRastbaseState();
    }

    // Each press must be taken by the host; a key left for the window fails the test.
    void pressTimes(int character, int times)
    {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(host.onKey(character));
    }

    void drawEndOfFrameOverlays()
    {
        host.drawOverlay();
        host.drawScreenFrame();
    }

    // The pointers point into rasterizer.calls and stay valid only until the vector grows.
    std::vector<const RecordedCall*> callsNamed(const char* name) const
    {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : rasterizer.calls)
            if (call.name == name)
                found.push_back(&call);
        return found;
    }

    ApplicationObject app;
    // Declared before host, so it already exists when host is built from its address.
    RecordingRasterizer rasterizer{width, height};
    SceneHost host{&rasterizer};
};

struct ModeCase
{
    const char* name;
    // The bool member each case switches on, reached through app.*flag.
    bool ApplicationObject::*flag;
};

// Neither toggle draws anything outside the full-screen saver.
const ModeCase quietModes[] = {
    {"preview", &ApplicationObject::previewMode},
    {"configure", &ApplicationObject::configureMode},
    {"password change", &ApplicationObject::passwordChangeMode},
};

struct Corner
{
    float x, y;
};

// Top, bottom, left and right edges, 4 pixels thick, corners in drawing order.
const Corner frameCorners[4][4] = {
    {{0, 0}, {width, 0}, {width, 4}, {0, 4}},
    {{0, height}, {width, height}, {width, height - 4}, {0, height - 4}},
    {{0, 4}, {4, 4}, {4, height - 4}, {0, height - 4}},
    {{width, 4}, {width - 4, 4}, {width - 4, height - 4}, {width, height - 4}},
};
} // namespace

// Thirty unclamped steps of 5% would pass 4.3 (1.05^30), so exact equality shows the speed stops
// at 2.5 itself rather than at a rounded product.
TEST_F(SceneHostTest, PlusThirtyTimesFromOneStopsAtExactlyTwoAndAHalf)
{
    frameTimer.timeSpeed = 1.0f;
    pressTimes('+', 30);
    EXPECT_EQ(frameTimer.timeSpeed, 2.5f);
}

// 0.21 × 0.95 = 0.1995 is below the floor, so the result is clamped to exactly 0.2.
TEST_F(SceneHostTest, MinusBelowTheSlowestSpeedGivesExactlyOneFifth)
{
    frameTimer.timeSpeed = 0.21f;
    pressTimes('-', 1);
    EXPECT_EQ(frameTimer.timeSpeed, 0.2f);
}

TEST_F(SceneHostTest, MinusAndPlusChangeTheSpeedByFivePercent)
{
    frameTimer.timeSpeed = 1.0f;
    pressTimes('-', 1);
    EXPECT_FLOAT_EQ(frameTimer.timeSpeed, 0.95f);
    pressTimes('+', 1);
    EXPECT_FLOAT_EQ(frameTimer.timeSpeed, 0.95f * 1.05f);
}

TEST_F(SceneHostTest, ToggleKeysFlipAndFlipBack)
{
    for (int key : {'g', 'G'}) {
        pressTimes(key, 1);
        EXPECT_TRUE(app.showScreenFrame);
        pressTimes(key, 1);
        EXPECT_FALSE(app.showScreenFrame);
    }
    for (int key : {'r', 'R'}) {
        pressTimes(key, 1);
        EXPECT_TRUE(app.showDeviceInfo);
        pressTimes(key, 1);
        EXPECT_FALSE(app.showDeviceInfo);
    }
    EXPECT_FALSE(app.showScreenFrame);
}

TEST_F(SceneHostTest, OtherCharactersAreLeftForTheWindow)
{
    frameTimer.timeSpeed = 1.0f;
    for (int key : {'x', ' ', '=', '\x1b'}) {
        EXPECT_FALSE(host.onKey(key)) << key;
    }
    EXPECT_EQ(frameTimer.timeSpeed, 1.0f);
    EXPECT_FALSE(app.showScreenFrame);
    EXPECT_FALSE(app.showDeviceInfo);
}

TEST_F(SceneHostTest, OverlaysDrawNothingOutsideSaverMode)
{
    app.showScreenFrame = true;
    app.showDeviceInfo = true;
    for (const ModeCase& mode : quietModes) {
        // Only one quiet mode is on during each draw, with both toggles on throughout.
        app.*mode.flag = true;
        drawEndOfFrameOverlays();
        EXPECT_TRUE(rasterizer.calls.empty()) << mode.name;
        app.*mode.flag = false;
    }
}

TEST_F(SceneHostTest, OverlaysDrawNothingWithTheTogglesOff)
{
    app.saverMode = true;
    drawEndOfFrameOverlays();
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(SceneHostTest, ScreenFrameIsFourDimQuadsAlongTheEdges)
{
    app.saverMode = true;
    app.showScreenFrame = true;
    // The expected 0.1 grey of every corner depends on this gain of 0.5.
    colourGain = 0.5f;
    host.drawScreenFrame();
    const std::vector<std::string> expectedStart = {"set2DProjection(0, 1, 0, 1, 0, 0)",
                                                    "setBlend(46, 46)", "disable(103)",
                                                    "beginPrimitives(42)"};
    const std::vector<std::string> calls = rasterizer.describeCalls();
    // Four setup calls, four quads and endPrimitives.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expectedStart);
    EXPECT_EQ(calls.back(), "endPrimitives()");
    const std::vector<const RecordedCall*> quads = callsNamed("drawQuad");
    ASSERT_EQ(quads.size(), 4u);
    for (int q = 0; q < 4; ++q) {
        ASSERT_EQ(quads[q]->vertices.size(), 4u);
        for (int c = 0; c < 4; ++c) {
            const Vertex& v = quads[q]->vertices[c];
            EXPECT_EQ(v.x, frameCorners[q][c].x) << "quad " << q << " corner " << c;
            EXPECT_EQ(v.y, frameCorners[q][c].y) << "quad " << q << " corner " << c;
            EXPECT_EQ(v.z, 0.0f);
            EXPECT_FLOAT_EQ(v.r, 0.1f);
            EXPECT_FLOAT_EQ(v.g, 0.1f);
            EXPECT_FLOAT_EQ(v.b, 0.1f);
            EXPECT_EQ(v.a, 1.0f);
        }
    }
}

TEST_F(SceneHostTest, DeviceInfoIsTheDescriptionNarrowedAboveTheBottomEdge)
{
    app.saverMode = true;
    app.showDeviceInfo = true;
    host.drawOverlay();
    const std::vector<const RecordedCall*> worlds = callsNamed("setWorldMatrix");
    ASSERT_EQ(worlds.size(), 2u);
    const std::vector<float> narrowed = {0.75f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(worlds[0]->numbers, narrowed);
    EXPECT_EQ(worlds[1]->numbers, identity);
    // The narrowing matrix is the very first call and the identity the very last, so the world
    // transform is restored after the text.
    EXPECT_EQ(&rasterizer.calls.front(), worlds[0]);
    EXPECT_EQ(&rasterizer.calls.back(), worlds[1]);
    // One glyph quad per character of the description, 20 pixels above the bottom edge.
    const std::vector<const RecordedCall*> glyphs = callsNamed("drawTexturedQuad");
    // One drawTexturedQuad per character of the description string.
    ASSERT_EQ(glyphs.size(), std::string(rasterizer.getDescription()).size());
    EXPECT_EQ(glyphs[0]->vertices[0].x, 0.0f);
    EXPECT_EQ(glyphs[0]->vertices[0].y, height - 20.0f);
}

TEST_F(SceneHostTest, OverlayElementsDrawInScreenSpaceWithoutTexture)
{
    // Called without saver mode or toggles, it still sets the screen-space projection and turns
    // off texturing.
    host.drawOverlayElements();
    const std::vector<std::string> expected = {"set2DProjection(0, 1, 0, 1, 0, 0)", "disable(103)"};
    EXPECT_EQ(rasterizer.describeCalls(), expected);
}

// A rasterizer that is not open yet has no screen to hand back.
TEST_F(SceneHostTest, SuspendingBeforeTheStartOnlySetsTheFlag)
{
    host.setSuspended(true);
    EXPECT_TRUE(host.isSuspended());
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(SceneHostTest, ResizeSetsTheViewportFromTheTopLeft)
{
    host.resize(800, 600);
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"setViewport(0, 0, 800, 600)"});
}

TEST_F(SceneHostTest, StopBeforeAnyStartLeavesTheRasterizerAlone)
{
    host.stop();
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(SceneHostTest, ShrinkingScalesStarAndCellSizesInMemory)
{
    app.quasmir->starSize = 2.0f;
    app.marvaneScene->cellSize = 3.0f;
    host.shrinkSizes();
    // 2.0 becomes 0.01984 and 3.0 becomes 0.02973, factors of 0.00992 and 0.00991.
    EXPECT_FLOAT_EQ(app.quasmir->starSize, 0.01984f);
    EXPECT_FLOAT_EQ(app.marvaneScene->cellSize, 0.02973f);
}
