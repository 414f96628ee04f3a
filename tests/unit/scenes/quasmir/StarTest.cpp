/*
 * Tests Star one rule at a time: how a new star takes its life, colour and place from random
 * draws, and the once-per-period supernova marking. It covers steering towards neighbours and back
 * onto the radius-34 sphere, neighbour lines, the life phases, pulses, and death into a supernova
 * or disk matter. It also covers splitting, the order frameStars keeps, and NeighbourPulse's
 * driver. Draws are scripted with scriptRandom, where a draw d stands for d / 32767. Neighbours
 * come from the shared NeighbourTable in quasmirNodes, and tests that loop over cases reset the
 * nodes and give them a new table for each case.
 */
#include "Star.h"
#include "NearlyEqual.h"
#include "NeighbourPulse.h"
#include "NodeVectors.h"
#include "QuasmirFixture.h"
#include "StarDiskParticle.h"
#include "Supernova.h"

namespace {
class StarTest : public QuasmirTest
{
  protected:
    // The default life of 20 sits between the split threshold of 30 and the late phases below 8,
    // so nothing happens to the star by age alone.
    Star* starAt(const Vec3& p, float life = 20.0f)
    {
        Star* star = new Star;
        star->position = p;
        star->life = life;
        return star;
    }

    // A star with its neighbours found, as frameStars leaves it before its own steps.
    void queryNeighbours(Star* star)
    {
        // The table's result for this star is left in neighbourHits and neighbourCount, where the
        // star's own steps read it.
        quasmirNodes.neighbours->findNeighbours(star->slot);
        quasmirNodes.neighbourHits =
            quasmirNodes.neighbours->neighboursOf(star->slot, &quasmirNodes.neighbourCount);
    }
};
} // namespace

TEST_F(StarTest, NewStarTakesItsLifeColourAndPlaceFromTheRandomNumbers)
{
    colourGain = 0.7f;
    scriptRandom({randHigh, randLow, randHigh, randLow, randMiddle, randHigh});
    Star* star = new Star;
    EXPECT_FLOAT_EQ(star->life, 30.0f);
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.8f, 0.2f}));
    EXPECT_TRUE(nearVec3(star->position, {30.0f, 0.0f, -30.0f}, 1e-3f));
    EXPECT_FALSE(star->becomesSupernova);
    EXPECT_FLOAT_EQ(star->size, 1.6f);
    const float flicker[4] = {0.9f, 0.1f, 0.7f, 0.7f};
    const float actual[4] = {star->brightness, star->flicker, star->minBrightness, star->intensity};
    EXPECT_TRUE(nearFloats(actual, flicker, 4)) << "brightness, flicker, floor, intensity";
    EXPECT_EQ(quasmirNodes.starCount, 1);
    // The first star created takes slot 0.
    EXPECT_EQ(star->slot, 0);
    scriptRandom({randLow});
    // A lowest draw gives the shortest life, 15, against 30 for the highest.
    EXPECT_FLOAT_EQ((new Star)->life, 15.0f);
    EXPECT_EQ(quasmirNodes.starCount, 2);
}

// One star made at a given scene time with a single scripted draw; marked says whether it should
// become a supernova.
struct MarkingCase
{
    double sceneTime;
    int rand;
    bool marked;
};

// "Supernova Period" 60 and no marking yet: the period must have passed and the draw be
// above 0.9 (29490 / 32767 is 0.89999, 29491 / 32767 is 0.90002).
const MarkingCase markingCases[] = {
    {60.0, randHigh, false}, {60.5, randHigh, true}, {61.0, 29490, false}, {61.0, 29491, true}};

TEST_F(StarTest, StarIsMarkedOnlyAfterThePeriodAndWithADrawAboveNineTenths)
{
    for (const MarkingCase& c : markingCases) {
        // Each case starts as if no star had been marked yet.
        quasmirNodes.lastSupernovaMarking = 0.0;
        frameTimer.sceneTime = c.sceneTime;
        scriptRandom({c.rand});
        // At 60.0 exactly the period has not passed, so even the highest draw is refused; at 60.5
        // it has.
        EXPECT_EQ((new Star)->becomesSupernova, c.marked) << c.sceneTime << " " << c.rand;
    }
}

TEST_F(StarTest, AtMostOneStarIsMarkedForASupernovaPerPeriod)
{
    scriptRandom({randHigh});
    frameTimer.sceneTime = 61.0;
    EXPECT_TRUE((new Star)->becomesSupernova);
    // The second star at the same time is refused because a star was just marked, not because of
    // its draw.
    EXPECT_FALSE((new Star)->becomesSupernova);
    frameTimer.sceneTime = 121.5;
    // 121.5 is 60.5 after the last marking at 61, so a new period has passed.
    EXPECT_TRUE((new Star)->becomesSupernova);
    EXPECT_DOUBLE_EQ(quasmirNodes.lastSupernovaMarking, 121.5);
}

// Each used neighbour in turn moves the star by a hundredth of its error: 10 units too far
// from the first, (34, 0.1, 0); then 20.000002 from the second, seen from there, (34,
// 0.0992727, 0.2000005); then back to radius 34. The third neighbour is not used.
TEST_F(StarTest, SteerPullsTowardsEachUsedNeighbourInTurnAndPutsTheStarBackOnTheSphere)
{
    settings().numberOfNeighbours = 2;
    settings().distanceToNeighbours = 7.5f;
    Star* star = starAt({34.0f, 0.0f, 0.0f});
    starAt({34.0f, 17.5f, 0.0f});
    starAt({34.0f, 0.0f, 27.5f});
    // The third nearest, 40 away, falls outside the two neighbours in use.
    starAt({34.0f, -40.0f, 0.0f});
    queryNeighbours(star);
    star->steer();
    EXPECT_TRUE(nearVec3(star->position, {33.999267f, 0.0992706f, 0.1999962f}, 2e-5f));
}

TEST_F(StarTest, WithoutNeighboursInUseNoLineIsDrawnAndNoPullHappens)
{
    settings().numberOfNeighbours = 0;
    Star* star = starAt({10.0f, 0.0f, 0.0f});
    starAt({10.0f, 20.0f, 0.0f});
    queryNeighbours(star);
    star->draw(&rasterizer);
    star->steer();
    EXPECT_TRUE(callsNamed("drawLine").empty());
    // steer still puts the star back on the radius-34 sphere when no neighbour pulls: (10, 0, 0)
    // goes to (34, 0, 0).
    EXPECT_TRUE(nearVec3(star->position, {34.0f, 0.0f, 0.0f}));
}

TEST_F(StarTest, LinesGoToEachUsedNeighbourInFaintBlue)
{
    // Of three candidates, the two nearest get lines, nearest first, each ending at that
    // neighbour's x.
    settings().numberOfNeighbours = 2;
    colourGain = 0.5f;
    Star* star = starAt({0, 0, 0});
    starAt({1, 0, 0});
    starAt({2, 0, 0});
    starAt({3, 0, 0});
    queryNeighbours(star);
    star->draw(&rasterizer);
    std::vector<const RecordedCall*> lines = callsNamed("drawLine");
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Vertex& to = lines[i]->vertices[1];
        EXPECT_FLOAT_EQ(to.x, static_cast<float>(i + 1));
        // The line colour is blue only, scaled by colourGain like the star colours.
        EXPECT_FLOAT_EQ(to.b, 0.1764f * 0.5f);
        EXPECT_FLOAT_EQ(to.r + to.g, 0.0f);
        EXPECT_FLOAT_EQ(to.a, 1.0f);
    }
}

// One star update: life is the value after the update, and size and colour are what that update
// makes of startSize and (0.5, 0.6, 0.1).
struct PhaseCase
{
    const char* name;
    float life; // after this frame's update
    float startSize;
    float size;
    Vec3 colour; // from (0.5, 0.6, 0.1)
};

const PhaseCase phaseCases[] = {
    {"steady", 10.0f, 1.6f, 1.6f, {0.5f, 0.6f, 0.1f}},
    {"steady just above 6.5", 6.51f, 1.6f, 1.6f, {0.5f, 0.6f, 0.1f}},
    {"red giant below 6.5", 6.49f, 1.6f, 1.64f, {0.5f, 0.585f, 0.0975f}},
    {"red giant just above 3.5", 3.51f, 1.6f, 1.64f, {0.5f, 0.585f, 0.0975f}},
    {"a giant swells to 4.5 at most", 5.0f, 4.45f, 4.5f, {0.5f, 0.585f, 0.0975f}},
    {"white dwarf below 3.5", 3.49f, 1.6f, 1.56f, {0.5588f, 0.6392f, 0.1275f}},
    {"a dwarf shrinks to 0.2 at least", 2.0f, 0.201f, 0.2f, {0.5588f, 0.6392f, 0.1275f}},
};

// Worked cases: above 6.5 nothing changes. A red giant grows by 0.04 up to 4.5 and scales green
// and blue by 0.975, giving 0.585 and 0.0975. A white dwarf shrinks by 0.04 down to 0.2 and adds
// 0.0588, 0.0392 and 0.0275 to the three channels.
TEST_F(StarTest, EachLifePhaseChangesSizeAndColourByItsRule)
{
    scriptRandom({randHigh}); // no pulses
    for (const PhaseCase& c : phaseCases) {
        // update takes one frameStep off the life before choosing the phase, so the star starts
        // that much above the case's life.
        Star* star = starAt({0, 34, 0}, c.life + frameStep);
        star->size = c.startSize;
        star->colour = {0.5f, 0.6f, 0.1f};
        star->update();
        EXPECT_NEAR(star->size, c.size, 1e-5f) << c.name;
        EXPECT_TRUE(nearVec3(star->colour, c.colour)) << c.name;
        EXPECT_EQ(star->dead, 0) << c.name;
    }
}

TEST_F(StarTest, WhiteDwarfColourStopsAtItsLimitsAndSizeAtOneFifth)
{
    Star* star = starAt({0, 34, 0}, 3.4f);
    star->colour = {0.2f, 0.1f, 0.0f};
    frameTimer.frameDelta = 0.0f;
    // 200 updates take the colour and size far past their limits, so the caps are what the test
    // sees.
    for (int i = 0; i < 200; ++i)
        star->update();
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.9412f, 0.9216f}));
    EXPECT_FLOAT_EQ(star->size, 0.2f);
}

// Each pulse's velocity is the offset to its neighbour, so it arrives in one second. The newest
// pulse is first in the list, so pulses[1] goes to the nearest neighbour. The third star, 9 away,
// is not in use.
TEST_F(StarTest, PulsesGoToEveryUsedNeighbourWithTheVelocityThatReachesItInOneSecond)
{
    settings().numberOfNeighbours = 2;
    scriptRandom({randLow});
    Star* star = starAt({0, 0, 0}, 7.0f);
    starAt({1, 0, 0});
    starAt({0, 2, 0});
    starAt({0, 0, 9});
    queryNeighbours(star);
    star->update();
    std::vector<NeighbourPulse*> pulses = nodesOf<NeighbourPulse>(quasmirNodes.neighbourPulses);
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_TRUE(nearVec3(pulses[1]->velocity, {1, 0, 0}));
    EXPECT_TRUE(nearVec3(pulses[0]->velocity, {0, 2, 0}));
}

struct PulseCase
{
    float life; // after this frame's update
    int rand;
    int pulses;
};

// Between 3.5 and 8 of life, with a draw below 0.08 (2620 / 32767 is 0.079958, 2622 / 32767
// is 0.080020): one pulse to each of the two used neighbours.
const PulseCase pulseCases[] = {
    {7.0f, 2620, 2},  {7.0f, 2622, 0},  {7.99f, 2620, 2},
    {8.01f, 2620, 0}, {3.51f, 2620, 2}, {3.49f, 2620, 0},
};

TEST_F(StarTest, PulsesGoOutOnlyInTheWindowOfLifeAndWithADrawBelowEightHundredths)
{
    settings().numberOfNeighbours = 2;
    for (const PulseCase& c : pulseCases) {
        // Each case needs empty lists and a new table, since stars and pulses from the last case
        // would be found again.
        resetQuasmirNodes();
        quasmirNodes.neighbours = new NeighbourTable;
        Star* star = starAt({0, 0, 0}, c.life + frameStep);
        starAt({1, 0, 0});
        starAt({0, 2, 0});
        starAt({0, 0, 9});
        queryNeighbours(star);
        scriptRandom({c.rand});
        star->update();
        EXPECT_EQ(countNodes(quasmirNodes.neighbourPulses), c.pulses)
            << "life " << c.life << " draw " << c.rand;
    }
}

// A life of 0.001 is shorter than one frameStep, so this update ends it.
TEST_F(StarTest, MarkedStarBecomesASupernovaWithItsColourAndPlace)
{
    Star* star = starAt({0, 34, 0}, 0.001f);
    star->becomesSupernova = true;
    star->colour = {1.0f, 0.5f, 0.25f};
    star->intensity = 0.75f;
    star->update();
    EXPECT_EQ(star->dead, 1);
    std::vector<Supernova*> novae = nodesOf<Supernova>(quasmirNodes.supernovae);
    ASSERT_EQ(novae.size(), 1u);
    EXPECT_TRUE(nearVec3(novae[0]->position, {0, 34, 0}));
    EXPECT_TRUE(nearVec3(novae[0]->colour, star->colour));
    EXPECT_FLOAT_EQ(novae[0]->intensity, 0.75f);
}

// Only neighbours with a life above 6 gain, each by 15: 7 becomes 22, while 5 and exactly 6 stay.
// The star 4 away is the fourth candidate and lies outside the three in use.
TEST_F(StarTest, UnmarkedStarGivesLifeToLivelyNeighboursAndLeavesDiskMatterInModeZero)
{
    settings().numberOfNeighbours = 3;
    settings().quasmirMode = 0;
    Star* star = starAt({0, 0, 5}, 0.001f);
    Star* lively = starAt({0, 0, 6}, 7.0f);
    Star* fading = starAt({0, 0, 7}, 5.0f);
    Star* atSix = starAt({0, 0, 8}, 6.0f);
    Star* unused = starAt({0, 0, 9}, 10.0f);
    queryNeighbours(star);
    star->update();
    EXPECT_EQ(star->dead, 1);
    EXPECT_FLOAT_EQ(lively->life, 22.0f);
    EXPECT_FLOAT_EQ(fading->life, 5.0f);
    EXPECT_FLOAT_EQ(atSix->life, 6.0f);
    EXPECT_FLOAT_EQ(unused->life, 10.0f);
    std::vector<StarDiskParticle*> disk = nodesOf<StarDiskParticle>(quasmirNodes.starDiskParticles);
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_TRUE(nearVec3(disk[0]->position, {0, 0, 5}));
    EXPECT_EQ(quasmirNodes.supernovae, nullptr);
}

struct DiskMatterCase
{
    int mode;
    int density;
    int existing;
    int expected;
};

// No disk matter is left in mode 1 or at density 0. With density 3, two existing particles leave
// room for one more, and three fill it.
const DiskMatterCase diskMatterCases[] = {
    {1, 100, 0, 0},
    {0, 0, 0, 0},
    {0, 3, 2, 3},
    {0, 3, 3, 3},
};

TEST_F(StarTest, DiskMatterIsLeftOnlyInModeZeroAndBelowTheDensity)
{
    for (const DiskMatterCase& c : diskMatterCases) {
        resetQuasmirNodes();
        quasmirNodes.neighbours = new NeighbourTable;
        settings().quasmirMode = c.mode;
        settings().accretionDiskDensity = c.density;
        for (int i = 0; i < c.existing; ++i)
            new StarDiskParticle(0, 34, 0);
        starAt({0, 34, 0}, 0.001f)->update();
        EXPECT_EQ(quasmirNodes.starDiskParticleCount, c.expected)
            << "mode " << c.mode << " density " << c.density;
    }
}

// A life of 40 splits: the star keeps 25 and a twin 0.01 along x gets about 22.5. The twin is the
// newest, so it is first in the list. A life of exactly 30 does not split.
TEST_F(StarTest, StarAboveThirtySplitsIntoANeighbourBesideIt)
{
    Star* star = starAt({3, 4, 5}, 40.0f);
    star->spawn();
    EXPECT_FLOAT_EQ(star->life, 25.0f);
    ASSERT_EQ(quasmirNodes.starCount, 2);
    Star* twin = nodesOf<Star>(quasmirNodes.stars)[0];
    EXPECT_TRUE(nearVec3(twin->position, {3.01f, 4, 5}));
    EXPECT_NEAR(twin->life, 22.5f, 1e-3f);
    Star* atThirty = starAt({0, 34, 0}, 30.0f);
    atThirty->spawn();
    EXPECT_FLOAT_EQ(atThirty->life, 30.0f);
    EXPECT_EQ(quasmirNodes.starCount, 3);
}

struct SplitLimitCase
{
    int maximum;
    int existing;
    bool splits;
};

const SplitLimitCase splitLimitCases[] = {
    {3, 2, true},
    {3, 3, false},
    // The table has 512 slots.
    {600, 511, true},
    {600, 512, false},
};

TEST_F(StarTest, SplitNeverTakesTheCountAboveTheMaximumNorTheTable)
{
    for (const SplitLimitCase& c : splitLimitCases) {
        resetQuasmirNodes();
        quasmirNodes.neighbours = new NeighbourTable;
        settings().maximumNumberOfStars = c.maximum;
        // The loop starts at 1 because starAt below makes the last of the existing stars.
        for (int i = 1; i < c.existing; ++i)
            new Star;
        Star* star = starAt({0, 34, 0}, 40.0f);
        star->spawn();
        EXPECT_EQ(quasmirNodes.starCount, c.existing + (c.splits ? 1 : 0))
            << "maximum " << c.maximum << " with " << c.existing;
    }
}

// An empty field is filled to 60 even though the maximum is 10, and the next frame leaves the
// count at 60.
TEST_F(StarTest, EmptyFieldGetsExactlySixtyStarsEvenAboveTheMaximum)
{
    settings().maximumNumberOfStars = 10;
    frameStars(&rasterizer);
    EXPECT_EQ(quasmirNodes.starCount, 60);
    frameStars(&rasterizer);
    EXPECT_EQ(quasmirNodes.starCount, 60);
}

TEST_F(StarTest, FrameStarsDrawsHalosThenCoresThenLines)
{
    starAt({0, 34, 0});
    starAt({34, 0, 0});
    frameStars(&rasterizer);
    std::vector<std::string> expected = {
        "setBlend",      "selectTexture", "beginPrimitives", "drawTexturedQuad", "drawTexturedQuad",
        "endPrimitives", "selectTexture", "beginPrimitives", "drawTexturedQuad", "drawTexturedQuad",
        "endPrimitives", "disable",       "beginPrimitives", "endPrimitives"};
    EXPECT_EQ(callNames(), expected);
    EXPECT_EQ(rasterizer.calls[1].describe(), "selectTexture(0, 104, 471)");
    EXPECT_EQ(rasterizer.calls[6].describe(), "selectTexture(0, 203, 471)");
    EXPECT_EQ(rasterizer.calls[11].describe(), "disable(103)");
    EXPECT_EQ(rasterizer.calls[12].describe(), "beginPrimitives(36)");
}

// Looking along +z, a square of half-side s spans 2 s across x.
TEST_F(StarTest, HaloInTheStarColourAtTheStarSizeThenAWhiteCoreAtAThirdOfIt)
{
    settings().starSize = 3.0f;
    colourGain = 0.8f;
    Star* star = starAt({0, 0, 20});
    star->colour = {1.0f, 0.5f, 0.0f};
    star->flicker = 0.0f;
    star->minBrightness = 1.0f;
    star->brightness = 1.0f;
    frameStars(&rasterizer);
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 2u);
    const float haloColour[4] = {0.8f, 0.4f, 0.0f, 1.0f};
    const float coreColour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    EXPECT_TRUE(nearFloats(&quads[0]->vertices[0].r, haloColour, 4));
    EXPECT_TRUE(nearFloats(&quads[1]->vertices[0].r, coreColour, 4));
    float haloHalfSide = std::fabs(quads[0]->vertices[1].x - quads[0]->vertices[0].x) / 2.0f;
    float coreHalfSide = std::fabs(quads[1]->vertices[1].x - quads[1]->vertices[0].x) / 2.0f;
    EXPECT_NEAR(haloHalfSide, 4.8f, 1e-4f);
    EXPECT_NEAR(coreHalfSide, 1.584f, 1e-4f);
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(star->intensity, 0.8f);
}

struct RefreshCase
{
    int stars;
    int rand;
    bool refreshed;
};

// A star gets fresh neighbours when 10 / (stars + 1) beats the draw: 0.5 with 19 stars
// (16383 / 32767 is 0.499985, 16384 / 32767 is 0.500015), always with 8 or fewer.
const RefreshCase refreshCases[] = {{19, 16383, true}, {19, 16384, false}, {8, randHigh, true}};

// Worked cases: with 19 stars the chance is 10 / 20 = 0.5, so 16383 refreshes every star and 16384
// none. With 8 stars, 10 / 9 is above any draw.
TEST_F(StarTest, AboutTenStarsAFrameGetFreshNeighbours)
{
    for (const RefreshCase& c : refreshCases) {
        resetQuasmirNodes();
        quasmirNodes.neighbours = new NeighbourTable;
        scriptRandom({c.rand});
        for (int i = 0; i < c.stars; ++i)
            starAt({static_cast<float>(i), 34, 0});
        frameStars(&rasterizer);
        int withNeighbours = 0;
        for (Star* star : nodesOf<Star>(quasmirNodes.stars))
            withNeighbours +=
                quasmirNodes.neighbours->neighbourSlots(star->slot)[4] != NeighbourTable::noSlot
                    ? 1
                    : 0;
        EXPECT_EQ(withNeighbours, c.refreshed ? c.stars : 0) << c.stars << " " << c.rand;
    }
}

// Each star in turn: its neighbours are looked up, its lines drawn from where it stood, then
// it is pulled onto the sphere, ages, and only then may split.
TEST_F(StarTest, FrameStarsDrawsTheLinesBeforeItMovesAndAgesTheStarBeforeItSplits)
{
    settings().numberOfNeighbours = 1;
    // The life of 30.01 ages to about 29.99 before the split test, so no twin is made and the
    // count stays at 2.
    Star* star = starAt({10, 0, 0}, 30.01f);
    starAt({10, 5, 0}, 20.0f);
    quasmirNodes.neighbours->findNeighbours(star->slot);
    frameStars(&rasterizer);
    std::vector<const RecordedCall*> lines = callsNamed("drawLine");
    ASSERT_EQ(lines.size(), 1u);
    const Vertex& from = lines[0]->vertices[0];
    // The line starts where the star stood before steering moved it onto the sphere.
    EXPECT_TRUE(nearVec3({from.x, from.y, from.z}, {10, 0, 0}));
    EXPECT_NEAR(length(star->position), 34.0f, 1e-4f);
    EXPECT_NEAR(star->life, 30.01f - frameStep, 1e-5f);
    EXPECT_EQ(quasmirNodes.starCount, 2);
}

TEST_F(StarTest, PulseFadesEveryFrameIsCappedAtTenUnitsASecondAndDiesAfterItsLifetime)
{
    NeighbourPulse* pulse = new NeighbourPulse;
    pulse->velocity = {30, 0, 0};
    frameNeighbourPulses(&rasterizer);
    // The pulse moves with its uncapped velocity, 30 / 60 = 0.5, and only then is capped at 10.
    // Its colour fades by 5 % in the same frame.
    EXPECT_TRUE(nearVec3(pulse->position, {0.5f, 0, 0}));
    EXPECT_TRUE(nearVec3(pulse->velocity, {10, 0, 0}));
    EXPECT_TRUE(nearVec3(pulse->colour, Vec3{0.3137f, 0.0f, 0.4863f} * 0.95f));
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 200, 471)");
    // An age of 0.75 plus this frame's step passes the pulse's lifetime, so the driver removes it
    // and the list empties.
    pulse->age = 0.75f;
    frameNeighbourPulses(&rasterizer);
    EXPECT_EQ(quasmirNodes.neighbourPulses, nullptr);
}
