/*
 * Runs the Marvane scene for half a minute of scene time with three sets of element counts and
 * checks that it neither blows up nor grows without bound. A stepped performance clock makes every
 * frame exactly 1/20 s, and each frame's recorded calls are dropped before the next frame. Every
 * 50 frames, checkLists walks each list head named in listLimits. It checks that the list's length
 * stays within the bound its function computes from the case's Counts, and that every element's
 * position is finite.
 */
#include "CornerPool.h"
#include "ElementTestFixture.h"
#include "FrameTimer.h"
#include "GradientNoise.h"
#include "MarvaneElements.h"
#include "MarvaneScene.h"
#include "NebulaColour.h"
#include "SceneRandom.h"

#include <cmath>
#include <cstdlib>

namespace {
// Half a minute of scene time at 20 frames per second, a slow machine's rate.
constexpr int framesPerSecond = 20;
constexpr long long countsPerSecond = 6000;
// 6000 / 20 = 300 counts per frame, so each read of the clock moves scene time on by exactly 1/20
// s.
constexpr long long countsPerFrame = countsPerSecond / framesPerSecond;
// 30 × 20 = 600 frames.
constexpr int soakFrames = 30 * framesPerSecond;
long long steppedCount = 0;

long long steppedCounter()
{
    // Each call advances the count before returning it, so the first read after SetUp yields 300
    // rather than 0.
    steppedCount += countsPerFrame;
    return steppedCount;
}

struct Counts
{
    const char* name;
    // Filled in this order by the initialisers in the instantiation below, which differs from the
    // order of the settings fields.
    int trailers, spinners, meteors, worms, tubifex, debris;
};

// The longest a class member can live, from its rules: a spark 3 s, an ember under 90 frames
// whatever the rate; chains stop at their depth.
struct ListLimit
{
    const char* list;
    SceneElement* MarvaneElements::*head;
    // Largest length the list may reach for the given counts.
    int (*most)(const Counts&);
};

// For example, "defaults" has 12 trailers, allowing 12 × (3 × 20 + 1) = 732 sparks, and 1 meteor,
// allowing 3 × 90 = 270 embers. Logos, banners and trackers are held to one each in saver mode,
// whatever the counts.
const ListLimit listLimits[] = {
    {"trailers", &MarvaneElements::trailers, [](const Counts& c) { return c.trailers; }},
    {"sparks", &MarvaneElements::trailerSparks,
     [](const Counts& c) { return c.trailers * (3 * framesPerSecond + 1); }},
    {"meteors", &MarvaneElements::meteors, [](const Counts& c) { return c.meteors; }},
    {"embers", &MarvaneElements::meteorEmbers, [](const Counts& c) { return c.meteors * 3 * 90; }},
    {"worms", &MarvaneElements::worms, [](const Counts& c) { return c.worms; }},
    {"worm segments", &MarvaneElements::wormSegments, [](const Counts& c) { return c.worms * 31; }},
    {"tubifex", &MarvaneElements::tubifex, [](const Counts& c) { return c.tubifex; }},
    {"tubifex segments", &MarvaneElements::tubifexSegments,
     [](const Counts& c) { return c.tubifex * 24; }},
    {"spinners", &MarvaneElements::spinners, [](const Counts& c) { return c.spinners; }},
    {"satellites", &MarvaneElements::spinnerSatellites,
     [](const Counts& c) { return c.spinners * 6; }},
    {"tails", &MarvaneElements::spinnerTails, [](const Counts& c) { return c.spinners * 6 * 16; }},
    {"debris", &MarvaneElements::debris, [](const Counts& c) { return c.debris; }},
    {"logos", &MarvaneElements::titleLogos, [](const Counts&) { return 1; }},
    {"banners", &MarvaneElements::creditsBanners, [](const Counts&) { return 1; }},
    {"trackers", &MarvaneElements::creatureTrackers, [](const Counts&) { return 1; }},
};

// Walks the list through next and fails on the first element with a NaN or infinite coordinate,
// naming it. An empty list passes.
testing::AssertionResult finitePositions(SceneElement* list)
{
    for (SceneElement* e = list; e; e = e->next) {
        const Vec3& p = e->position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return testing::AssertionFailure()
                   << "position (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
    return testing::AssertionSuccess();
}

class MarvaneSoakTest : public ElementTest, public testing::WithParamInterface<Counts>
{
  protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        setRandomSource(nullptr);
        // A fixed seed makes std::rand give the same sequence on every run, so a failure repeats.
        std::srand(20261212);
        // The count is reset before the clock is installed so each case starts from zero.
        steppedCount = 0;
        setPerformanceClock(steppedCounter, countsPerSecond);
        // Saver mode is set so that a title logo and a credits banner are both created, which the
        // bound of one each in listLimits assumes.
        app->saverMode = true;
        const Counts& c = GetParam();
        MarvaneSceneSettings& s = *app->marvaneScene;
        s.trailers = c.trailers;
        s.spinners = c.spinners;
        s.meteors = c.meteors;
        s.worms = c.worms;
        s.tubifex = c.tubifex;
        s.debris = c.debris;
    }
    void TearDown() override
    {
        // The scene is destroyed before the shared corner pool, noise tables and nebula colour are
        // reset.
        scene.reset();
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        resetCornerPool();
        resetNoiseTables();
        resetNebulaColour();
        ElementTest::TearDown();
    }
    // Stops at the first list that is too long or holds a non-finite position. Because ASSERT
    // returns only from this helper, the caller checks HasFatalFailure.
    void checkLists(int frame)
    {
        for (const ListLimit& limit : listLimits) {
            // Reads the list head through the member pointer stored in the table.
            SceneElement* list = marvaneElements.*limit.head;
            ASSERT_LE(countElements(list), limit.most(GetParam()))
                << limit.list << " at frame " << frame;
            ASSERT_TRUE(finitePositions(list)) << limit.list << " at frame " << frame;
        }
    }
    std::unique_ptr<MarvaneScene> scene;
};
} // namespace

TEST_P(MarvaneSoakTest, RunsHalfAMinuteWithFinitePositionsAndBoundedLists)
{
    scene = std::make_unique<MarvaneScene>(&rasterizer);
    scene->start(nullptr);
    for (int frame = 1; frame <= soakFrames; ++frame) {
        // Keeping only one frame's calls holds the record's size flat over 600 frames. It also
        // leaves the last frame's calls for the final check.
        rasterizer.forgetCalls();
        scene->frame(nullptr, nullptr);
        // 600 / 50 gives twelve checks, the last on the final frame.
        if (frame % 50 == 0)
            checkLists(frame);
        // Ends the run on the first failed check instead of running every remaining frame.
        if (HasFatalFailure())
            return;
    }
    // The last frame ran to completion.
    EXPECT_EQ(rasterizer.calls.back().name, "endFrame");
}

INSTANTIATE_TEST_SUITE_P(Settings, MarvaneSoakTest,
                         testing::Values(Counts{"nothing", 0, 0, 0, 0, 0, 0},
                                         Counts{"defaults", 12, 2, 1, 4, 16, 60},
                                         Counts{"most", 20, 8, 8, 8, 25, 2000}),
                         nameOf<Counts>);
