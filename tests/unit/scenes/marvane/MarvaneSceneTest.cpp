#include "MarvaneScene.h"
#include "CornerPool.h"
#include "CreatureTracker.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "GradientNoise.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "NebulaColour.h"
#include "Trailer.h"

#include <cmath>
#include <cstdlib>

namespace {
// A handle that names no window.
constexpr INT_PTR goneWindow = 0x7ff0;
constexpr long long countsPerSecond = 6000;
constexpr long long countsPerFrame = 100; // 60 frames per second
long long steppedCount = 0;

long long steppedCounter()
{
    steppedCount += countsPerFrame;
    return steppedCount;
}

class MarvaneSceneTest : public ElementTest
{
  protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        steppedCount = 0;
        setPerformanceClock(steppedCounter, countsPerSecond);
    }
    void TearDown() override
    {
        scene.reset();
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        resetCornerPool();
        resetNoiseTables();
        resetNebulaColour();
        ElementTest::TearDown();
    }
    void startScene()
    {
        scene = std::make_unique<MarvaneScene>(&rasterizer);
        scene->start(nullptr);
    }
    // One frame's calls, from a fresh record.
    void frame()
    {
        rasterizer.forgetCalls();
        scene->frame(nullptr, nullptr);
    }
    // Each primitive batch of the calls as "quads <texture> x<count>", "lines x<count>" or
    // "points x<count>", the texture being the last one selected.
    static std::vector<std::string> batches(const std::vector<const RecordedCall*>& calls)
    {
        std::vector<std::string> found;
        int texture = 0;
        int kind = 0;
        int count = 0;
        for (const RecordedCall* call : calls) {
            if (call->name == "selectTexture") {
                texture = static_cast<int>(call->numbers.at(1));
            } else if (call->name == "beginPrimitives") {
                kind = static_cast<int>(call->numbers.at(0));
                count = 0;
            } else if (call->name.rfind("draw", 0) == 0) {
                ++count;
            } else if (call->name == "endPrimitives") {
                std::string what = kind == 42   ? "quads " + std::to_string(texture)
                                   : kind == 36 ? std::string("lines")
                                                : std::string("points");
                found.push_back(what + " x" + std::to_string(count));
            }
        }
        return found;
    }
    // The calls between two setCamera calls (or up to the end).
    std::vector<const RecordedCall*> callsAfterCamera(int camera) const
    {
        std::vector<const RecordedCall*> calls;
        int seen = 0;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.name == "setCamera")
                ++seen;
            else if (seen == camera)
                calls.push_back(&call);
        }
        return calls;
    }
    void setCounts(int trailers, int worms, int spinners, int debris, int meteors, int tubifex)
    {
        MarvaneSceneSettings& s = *app->marvaneScene;
        s.trailers = trailers;
        s.worms = worms;
        s.spinners = spinners;
        s.debris = debris;
        s.meteors = meteors;
        s.tubifex = tubifex;
    }

    std::unique_ptr<MarvaneScene> scene;
};

// Which rand() value a coordinate `range` x signed unit random was made from.
int drawOf(float coordinate, float range)
{
    return static_cast<int>(std::lround((1.0f - coordinate / range) * 32767.0f / 2.0f));
}

int drawsApart(int later, int earlier)
{
    return (later - earlier + 32768) % 32768;
}

struct TextureCase
{
    int id;
    int mipMode;
};
} // namespace

// A window destroyed while the start waited (on a box, on the music) is not drawn on.
TEST_F(MarvaneSceneTest, StartOnAWindowThatHasGoneGoesNoFurther)
{
    scene = std::make_unique<MarvaneScene>(&rasterizer);
    scene->start(reinterpret_cast<HWND>(goneWindow));
    EXPECT_TRUE(rasterizer.calls.empty());
}

TEST_F(MarvaneSceneTest, StartLoadsTheSceneTexturesInOrderWithClampAndMipFilters)
{
    startScene();
    const TextureCase expected[] = {{104, 0}, {202, 0}, {203, 0},  {107, 0},
                                    {200, 0}, {201, 0}, {108, 46}, {328, 46}};
    // The scene's own pictures come first; the nebula's clouds (8192 on) and the font follow.
    std::vector<const RecordedCall*> loads;
    for (const RecordedCall& call : rasterizer.calls)
        if (call.name == "createTexture" && loads.size() < 8)
            loads.push_back(&call);
    ASSERT_EQ(loads.size(), 8u);
    for (size_t i = 0; i < loads.size(); ++i) {
        const float arguments[6] = {static_cast<float>(expected[i].id),
                                    static_cast<float>(expected[i].mipMode),
                                    489,
                                    489,
                                    174,
                                    485};
        EXPECT_TRUE(nearFloats(loads[i]->numbers.data(), arguments, 6)) << "load " << i;
    }
}

TEST_F(MarvaneSceneTest, StartCreatesTheElementsInTheFixedOrder)
{
    setCounts(2, 1, 1, 3, 1, 1);
    scriptCountingRandom();
    startScene();
    const MarvaneElements& m = marvaneElements;
    EXPECT_EQ(countElements(m.trailers), 2);
    EXPECT_EQ(countElements(m.worms), 1);
    EXPECT_EQ(countElements(m.spinners), 1);
    EXPECT_EQ(countElements(m.debris), 3);
    EXPECT_EQ(countElements(m.meteors), 1);
    EXPECT_EQ(countElements(m.tubifex), 1);
    EXPECT_EQ(countElements(m.creatureTrackers), 1);
    // Trailers draw four numbers each, Worms, Spinners, Meteors and Tubifex three, Debris none.
    int first = drawOf(m.trailers->next->position.x, 400.0f);
    EXPECT_EQ(drawsApart(drawOf(m.trailers->position.x, 400.0f), first), 4);
    EXPECT_EQ(drawsApart(drawOf(m.worms->position.x, 500.0f), first), 8);
    EXPECT_EQ(drawsApart(drawOf(m.spinners->position.x, 150.0f), first), 11);
    EXPECT_EQ(drawsApart(drawOf(m.meteors->position.x, 30.0f), first), 14);
    EXPECT_EQ(drawsApart(drawOf(m.tubifex->position.x - 200.0f, 5.0f), first), 17);
}

TEST_F(MarvaneSceneTest, NoClassOutgrowsTheNeighbourSnapshot)
{
    setCounts(2100, 0, 0, 0, 0, 0);
    startScene();
    EXPECT_EQ(countElements(marvaneElements.trailers), 2048);
}

// The scene clock runs at "Speed Of Time": a 1/60 s frame advances the scene by 1.5/60.
TEST_F(MarvaneSceneTest, StartSetsTheClockToTheSpeedOfTime)
{
    app->marvaneScene->speedOfTime = 1.5f;
    startScene();
    EXPECT_FLOAT_EQ(frameTimer.timeSpeed, 1.5f);
    frame();
    EXPECT_FLOAT_EQ(frameTimer.frameDelta, 0.025f);
}

// The small font is made while starting, after the scene's pictures, not in the first frame.
TEST_F(MarvaneSceneTest, StartBuildsTheSmallFont)
{
    startScene();
    std::vector<std::string> loads = callsNamed("createTexture");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back().rfind("createTexture(326, ", 0), 0u) << loads.back();
    frame();
    for (const std::string& load : callsNamed("createTexture"))
        EXPECT_NE(load.rfind("createTexture(326, ", 0), 0u);
}

struct ModeCase
{
    const char* name;
    bool ApplicationObject::*flag;
    int logos;
    int banners;
};

class MarvaneSceneModeTest : public MarvaneSceneTest, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(MarvaneSceneModeTest, TitleAndCreditsDependOnTheRunMode)
{
    const ModeCase& c = GetParam();
    app.get()->*c.flag = true;
    startScene();
    EXPECT_EQ(countElements(marvaneElements.titleLogos), c.logos);
    EXPECT_EQ(countElements(marvaneElements.creditsBanners), c.banners);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MarvaneSceneModeTest,
    testing::Values(ModeCase{"saver", &ApplicationObject::saverMode, 1, 1},
                    ModeCase{"preview", &ApplicationObject::previewMode, 1, 0},
                    ModeCase{"configure", &ApplicationObject::configureMode, 1, 1},
                    ModeCase{"passwordChange", &ApplicationObject::passwordChangeMode, 0, 1}),
    nameOf<ModeCase>);

TEST_F(MarvaneSceneTest, MovingCameraShrinksTheCellsInMemoryOnly)
{
    startScene();
    EXPECT_FLOAT_EQ(app->marvaneScene->cellSize, 0.75f);
}

TEST_F(MarvaneSceneTest, StaticCameraKeepsTheCellSize)
{
    app->marvaneScene->staticCamera = 1;
    startScene();
    EXPECT_FLOAT_EQ(app->marvaneScene->cellSize, 1.0f);
}

struct BlurCase
{
    int value;
    float level; // 0: the frame is cleared instead
};

class MarvaneMotionBlurTest : public MarvaneSceneTest, public testing::WithParamInterface<BlurCase>
{
};

// Above 0 the previous frame is multiplied by (value + 115) / 255 instead of cleared.
TEST_P(MarvaneMotionBlurTest, ValueChoosesBetweenClearingAndDimming)
{
    const BlurCase& c = GetParam();
    app->display->motionBlurValue = c.value;
    startScene();
    frame();
    if (c.level == 0.0f) {
        EXPECT_EQ(rasterizer.calls.at(0).describe(), "clear(1, 0, 0, 0, 0, 0, 0)");
        return;
    }
    EXPECT_TRUE(callsNamed("clear").empty());
    std::vector<std::string> start;
    for (size_t i = 0; i < 5; ++i)
        start.push_back(rasterizer.calls.at(i).describe());
    EXPECT_EQ(start, (std::vector<std::string>{"set2DProjection(0, 1, 0, 1, 0, 0)",
                                               "setBlend(53, 45)", "disable(103)",
                                               "beginPrimitives(42)", "drawQuad(4 vertices)"}));
    const float rgba[4] = {c.level, c.level, c.level, 1.0f};
    for (const Vertex& corner : rasterizer.calls.at(4).vertices)
        EXPECT_TRUE(nearFloats(&corner.r, rgba, 4));
}

INSTANTIATE_TEST_SUITE_P(Values, MarvaneMotionBlurTest,
                         testing::Values(BlurCase{-5, 0.0f}, BlurCase{0, 0.0f},
                                         BlurCase{1, 116.0f / 255.0f},
                                         BlurCase{85, 200.0f / 255.0f}, BlurCase{140, 1.0f}));

TEST_F(MarvaneSceneTest, StaticCameraSeesTheElementsFromTheFixedEye)
{
    app->marvaneScene->staticCamera = 1;
    startScene();
    frame();
    std::vector<std::string> cameras = callsNamed("setCamera");
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_NE(cameras[0].find(", 90, 1.01, 65536)"), std::string::npos) << cameras[0];
    EXPECT_EQ(cameras[1], "setCamera(9, 20, 60, 0, 0, 0, 0, 1, 0, 110, 1, 5100)");
}

// Only a Meteor to chase. Frame 1 shows the tracker where it starts, (0, 0, 400), its frame not
// yet set; each walk then moves it 10/60 along -z, its frame looking that way with up
// (a, 1, b) x (0, 0, -1) = (-1, 0, 0). Both passes look from the same eye.
TEST_F(MarvaneSceneTest, MovingCameraRidesOnTheTrackerForBothPasses)
{
    setCounts(0, 0, 0, 0, 1, 0);
    startScene();
    struct View
    {
        float eye[3], target[3], up[3];
    };
    const View views[] = {
        {{0, 0, 400}, {0, 0, 401}, {0, 1, 0}},
        {{0, 0, 399.833333f}, {0, 0, 398.833333f}, {-1, 0, 0}},
        {{0, 0, 399.666667f}, {0, 0, 398.666667f}, {-1, 0, 0}},
    };
    const float lenses[2][3] = {{60, 1, 15100}, {110, 1, 5100}};
    for (const View& view : views) {
        frame();
        std::vector<const RecordedCall*> cameras;
        for (const RecordedCall& call : rasterizer.calls)
            if (call.name == "setCamera")
                cameras.push_back(&call);
        ASSERT_EQ(cameras.size(), 2u);
        for (int pass = 0; pass < 2; ++pass) {
            const float* n = cameras[pass]->numbers.data();
            EXPECT_TRUE(nearFloats(n, view.eye, 3, 1e-3f)) << "eye, pass " << pass;
            EXPECT_TRUE(nearFloats(n + 3, view.target, 3, 1e-3f)) << "target, pass " << pass;
            EXPECT_TRUE(nearFloats(n + 6, view.up, 3, 1e-3f)) << "up, pass " << pass;
            EXPECT_TRUE(nearFloats(n + 9, lenses[pass], 3)) << "pass " << pass;
        }
    }
}

// Two Trailers, one Worm, Spinner, Meteor and Tubifex, three Debris. Each class is drawn over
// the ones before it, and what a walker creates is drawn by a later walker in the same frame:
// the first segment and link of each chain, both sparks, six satellites (drawn twice) with
// their first tail links, three embers. Chains grow by one link a frame.
TEST_F(MarvaneSceneTest, FrameWalksTheClassesInTheirFixedOrder)
{
    setCounts(2, 1, 1, 3, 1, 1);
    startScene();
    frame();
    std::vector<const RecordedCall*> calls = callsAfterCamera(2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front()->describe(), "disable(111)");
    EXPECT_EQ(batches(calls), (std::vector<std::string>{
                                  "quads 107 x2", // Trailers
                                  "quads 104 x1", // Worms
                                  "quads 104 x1", // Worm segments
                                  "quads 104 x2", // Trailer sparks
                                  "quads 107 x6", // Spinner satellites
                                  "quads 107 x6", // ... after their step
                                  "lines x6",     // Spinner tails
                                  "lines x3",     // Debris
                                  "quads 201 x3", // Meteor embers
                                  "quads 107 x1", // Tubifex
                                  "lines x1",     // Tubifex segments
                                  "quads 108 x1", // credits
                                  "quads 328 x1", // title
                              }));
    frame();
    EXPECT_EQ(batches(callsAfterCamera(2)),
              (std::vector<std::string>{"quads 107 x2", "quads 104 x1", "quads 104 x2",
                                        "quads 104 x4", "quads 107 x6", "quads 107 x6", "lines x12",
                                        "lines x3", "quads 201 x6", "quads 107 x1", "lines x2",
                                        "quads 108 x1", "quads 328 x1"}));
}

// The sky is drawn between the two cameras: its star sprites, then its points.
TEST_F(MarvaneSceneTest, NebulaIsDrawnWithTheSkyCamera)
{
    startScene();
    frame();
    std::vector<std::string> sky = batches(callsAfterCamera(1));
    ASSERT_GE(sky.size(), 2u);
    EXPECT_EQ(sky[sky.size() - 2].rfind("quads 203 ", 0), 0u) << sky[sky.size() - 2];
    EXPECT_EQ(sky.back().rfind("points ", 0), 0u) << sky.back();
}

// After the title: the frame rate ("60.0" in the small font), the device's description (20
// letters in the large font, squeezed to 0.75), the screen frame, the overlay list, endFrame.
TEST_F(MarvaneSceneTest, FrameEndsWithTheRateTheOverlaysAndEndFrame)
{
    app->saverMode = true;
    app->showScreenFrame = true;
    app->showDeviceInfo = true;
    app->global->showFramerate = 1;
    startScene();
    for (int i = 0; i < 66; ++i) // the rate shows once 64 frames have been counted
        frame();
    // Runs of the same call as "call xN".
    std::vector<std::string> tail;
    int run = 1;
    for (const std::string& call : rasterizer.describeCalls()) {
        if (call == "selectTexture(0, 328, 471)")
            tail.clear();
        if (!tail.empty() && tail.back().rfind(call, 0) == 0) {
            tail.back() = call + " x" + std::to_string(++run);
            continue;
        }
        run = 1;
        tail.push_back(call);
    }
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "selectTexture(0, 328, 471)",
                        "beginPrimitives(42)",
                        "drawTexturedQuad(4 vertices)",
                        "endPrimitives()",
                        "set2DProjection(0, 1, 0, 1, 0, 0)",
                        "setBlend(46, 46)",
                        "selectTexture(0, 326, 471)",
                        "beginPrimitives(42)",
                        "drawTexturedQuad(4 vertices) x4",
                        "endPrimitives()",
                        "setWorldMatrix(0.75, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)",
                        "set2DProjection(0, 1, 0, 1, 0, 0)",
                        "setBlend(46, 46)",
                        "selectTexture(0, 313, 471)",
                        "beginPrimitives(42)",
                        "drawTexturedQuad(4 vertices) x20",
                        "endPrimitives()",
                        "setWorldMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)",
                        "set2DProjection(0, 1, 0, 1, 0, 0)",
                        "setBlend(46, 46)",
                        "disable(103)",
                        "beginPrimitives(42)",
                        "drawQuad(4 vertices) x4",
                        "endPrimitives()",
                        "set2DProjection(0, 1, 0, 1, 0, 0)",
                        "disable(103)",
                        "endFrame()"}));
}

TEST_F(MarvaneSceneTest, ResizeGivesTheBannerTheSmallSize)
{
    startScene();
    scene->resize(320, 240);
    EXPECT_FLOAT_EQ(marvaneElements.creditsBanners->size, 64.0f);
    EXPECT_EQ(rasterizer.calls.back().describe(), "setViewport(0, 0, 320, 240)");
}

TEST_F(MarvaneSceneTest, WithNothingToChaseTheSceneStillRuns)
{
    setCounts(0, 0, 0, 0, 0, 0);
    startScene();
    for (int i = 0; i < 100; ++i)
        frame();
    const auto& tracker = *static_cast<CreatureTracker*>(marvaneElements.creatureTrackers);
    EXPECT_EQ(tracker.target, nullptr);
    EXPECT_EQ(rasterizer.calls.back().name, "endFrame");
}
