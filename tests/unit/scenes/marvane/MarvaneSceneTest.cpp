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
    // The calls after the element camera, which the walkers make.
    std::vector<const RecordedCall*> elementPassCalls() const
    {
        size_t lastCamera = 0;
        for (size_t i = 0; i < rasterizer.calls.size(); ++i)
            if (rasterizer.calls[i].name == "setCamera")
                lastCamera = i;
        std::vector<const RecordedCall*> calls;
        for (size_t i = lastCamera + 1; i < rasterizer.calls.size(); ++i)
            calls.push_back(&rasterizer.calls[i]);
        return calls;
    }
    std::vector<float> firstNumbers(const std::vector<const RecordedCall*>& calls, const char* name,
                                    size_t index) const
    {
        std::vector<float> found;
        for (const RecordedCall* call : calls)
            if (call->name == name)
                found.push_back(call->numbers.at(index));
        return found;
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
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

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

TEST_F(MarvaneSceneTest, FrameWithoutMotionBlurStartsWithAClear)
{
    startScene();
    frame();
    ASSERT_FALSE(rasterizer.calls.empty());
    EXPECT_EQ(rasterizer.calls.front().describe(), "clear(1, 0, 0, 0, 0, 0, 0)");
    EXPECT_EQ(rasterizer.calls.back().name, "endFrame");
}

TEST_F(MarvaneSceneTest, MotionBlurDimsThePreviousFrameInsteadOfClearing)
{
    app->display->motionBlurValue = 85;
    startScene();
    frame();
    EXPECT_TRUE(callsNamed("clear").empty());
    const std::vector<std::string> start = {
        rasterizer.calls.at(0).describe(), rasterizer.calls.at(1).describe(),
        rasterizer.calls.at(2).describe(), rasterizer.calls.at(3).describe()};
    EXPECT_EQ(start,
              (std::vector<std::string>{"set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(53, 45)",
                                        "disable(103)", "beginPrimitives(42)"}));
    const Vertex& corner = rasterizer.calls.at(4).vertices.at(0);
    const float dim = (85.0f + 115.0f) / 255.0f;
    const float rgba[4] = {dim, dim, dim, 1.0f};
    EXPECT_TRUE(nearFloats(&corner.r, rgba, 4));
}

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

TEST_F(MarvaneSceneTest, MovingCameraRidesOnTheTrackerForBothPasses)
{
    startScene();
    frame();
    // The cameras are set before the walkers move the tracker.
    const auto& tracker = *static_cast<CreatureTracker*>(marvaneElements.creatureTrackers);
    Vec3 eye, target, up;
    trackerView(tracker, &eye, &target, &up);
    frame();
    std::vector<const RecordedCall*> cameras;
    for (const RecordedCall& call : rasterizer.calls)
        if (call.name == "setCamera")
            cameras.push_back(&call);
    ASSERT_EQ(cameras.size(), 2u);
    const float lenses[2][3] = {{60, 1, 15100}, {110, 1, 5100}};
    for (int i = 0; i < 2; ++i) {
        const float view[9] = {eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z};
        EXPECT_TRUE(nearFloats(cameras[i]->numbers.data(), view, 9, 1e-4f)) << "pass " << i;
        EXPECT_TRUE(nearFloats(cameras[i]->numbers.data() + 9, lenses[i], 3)) << "pass " << i;
    }
}

TEST_F(MarvaneSceneTest, FrameWalksTheClassesInTheirFixedOrder)
{
    startScene();
    frame();
    std::vector<const RecordedCall*> calls = elementPassCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front()->describe(), "disable(111)");
    // Trailers, Worms, segments, sparks, satellites, embers, Tubifex, credits, title.
    EXPECT_EQ(firstNumbers(calls, "selectTexture", 1),
              (std::vector<float>{107, 104, 104, 104, 107, 201, 107, 108, 328}));
    // Spinner tails, Debris, Tubifex segments.
    EXPECT_EQ(firstNumbers(calls, "setParameter", 1), (std::vector<float>{1.5f, 1.5f, 2.5f}));
    EXPECT_EQ(calls.back()->name, "endFrame");
}

TEST_F(MarvaneSceneTest, FrameEndsWithTheScreenFrameTheOverlayListAndEndFrame)
{
    app->saverMode = true;
    app->showScreenFrame = true;
    startScene();
    frame();
    const std::vector<std::string> calls = rasterizer.describeCalls();
    // The title's batch, the screen frame, the overlay list's projection, then the end.
    ASSERT_GE(calls.size(), 13u);
    const std::vector<std::string> tail(calls.end() - 13, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "endPrimitives()", "set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(46, 46)",
                        "disable(103)", "beginPrimitives(42)", "drawQuad(4 vertices)",
                        "drawQuad(4 vertices)", "drawQuad(4 vertices)", "drawQuad(4 vertices)",
                        "endPrimitives()", "set2DProjection(0, 1, 0, 1, 0, 0)", "disable(103)",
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
