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
        quasmirNodes.neighbours->findNeighbours(star->slot);
        quasmirNodes.neighbourHits =
            quasmirNodes.neighbours->neighboursOf(star->slot, &quasmirNodes.neighbourCount);
    }
};
} // namespace

TEST_F(StarTest, NewStarTakesItsLifeColourAndPlaceFromTheRandomNumbers)
{
    scriptRandom({randHigh, randLow, randHigh, randLow, randMiddle, randHigh});
    Star* star = new Star;
    EXPECT_FLOAT_EQ(star->life, 30.0f);
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.8f, 0.2f}));
    EXPECT_TRUE(nearVec3(star->position, {30.0f, 0.0f, -30.0f}, 1e-3f));
    EXPECT_FALSE(star->becomesSupernova);
    EXPECT_FLOAT_EQ(star->size, 1.6f);
    EXPECT_EQ(quasmirNodes.starCount, 1);
    EXPECT_EQ(star->slot, 0);
}

TEST_F(StarTest, AtMostOneStarIsMarkedForASupernovaPerPeriod)
{
    scriptRandom({randHigh});
    frameTimer.sceneTime = 61.0;
    EXPECT_TRUE((new Star)->becomesSupernova);
    EXPECT_FALSE((new Star)->becomesSupernova);
    frameTimer.sceneTime = 121.5;
    EXPECT_TRUE((new Star)->becomesSupernova);
    EXPECT_DOUBLE_EQ(quasmirNodes.lastSupernovaMarking, 121.5);
}

TEST_F(StarTest, SteerPullsTowardsTheNeighbourAndPutsTheStarBackOnTheSphere)
{
    settings().numberOfNeighbours = 1;
    settings().distanceToNeighbours = 7.5f;
    Star* star = starAt({34.0f, 0.0f, 0.0f});
    starAt({34.0f, 17.5f, 0.0f});
    queryNeighbours(star);
    star->steer();
    // 10 units too far: one tenth of a unit towards it, then back to radius 34.
    Vec3 pulled = {34.0f, 0.1f, 0.0f};
    EXPECT_TRUE(nearVec3(star->position, withLength(pulled, 34.0f)));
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
    EXPECT_TRUE(nearVec3(star->position, {34.0f, 0.0f, 0.0f}));
}

TEST_F(StarTest, LinesGoToEachUsedNeighbourInFaintBlue)
{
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
        EXPECT_FLOAT_EQ(to.b, 0.1764f * 0.5f);
        EXPECT_FLOAT_EQ(to.r + to.g, 0.0f);
        EXPECT_FLOAT_EQ(to.a, 1.0f);
    }
}

struct PhaseCase
{
    const char* name;
    float life;
    float size;
    Vec3 colour;
};

const PhaseCase phaseCases[] = {
    {"steady", 10.0f, 1.6f, {1.0f, 0.6f, 0.1f}},
    {"red giant", 5.0f, 1.6f * 1.025f, {1.0f, 0.6f * 0.975f, 0.1f * 0.975f}},
    {"white dwarf", 2.0f, 1.6f * 0.975f, {1.0f, 0.6392f, 0.1275f}},
};

TEST_F(StarTest, EachLifePhaseChangesSizeAndColourByItsRule)
{
    scriptRandom({randHigh}); // no pulses
    for (const PhaseCase& c : phaseCases) {
        Star* star = starAt({0, 34, 0}, c.life + frameStep);
        star->colour = {1.0f, 0.6f, 0.1f};
        star->update();
        EXPECT_FLOAT_EQ(star->size, c.size) << c.name;
        EXPECT_TRUE(nearVec3(star->colour, c.colour)) << c.name;
    }
}

TEST_F(StarTest, WhiteDwarfColourStopsAtItsLimitsAndSizeAtOneFifth)
{
    Star* star = starAt({0, 34, 0}, 3.4f);
    star->colour = {0.2f, 0.1f, 0.0f};
    frameTimer.frameDelta = 0.0f;
    for (int i = 0; i < 200; ++i)
        star->update();
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.9412f, 0.9216f}));
    EXPECT_FLOAT_EQ(star->size, 0.2f);
}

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

TEST_F(StarTest, UnmarkedStarGivesLifeToLivelyNeighboursAndLeavesDiskMatterInModeZero)
{
    settings().numberOfNeighbours = 2;
    settings().quasmirMode = 0;
    Star* star = starAt({0, 0, 0}, 0.001f);
    Star* lively = starAt({1, 0, 0}, 7.0f);
    Star* fading = starAt({2, 0, 0}, 5.0f);
    queryNeighbours(star);
    star->update();
    EXPECT_FLOAT_EQ(lively->life, 22.0f);
    EXPECT_FLOAT_EQ(fading->life, 5.0f);
    EXPECT_EQ(quasmirNodes.starDiskParticleCount, 1);
    EXPECT_EQ(quasmirNodes.supernovae, nullptr);
}

struct DiskMatterCase
{
    int mode;
    int density;
    int existing;
    int expected;
};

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

TEST_F(StarTest, StarAboveThirtySplitsIntoANeighbourBesideIt)
{
    Star* star = starAt({3, 4, 5}, 40.0f);
    star->spawn();
    EXPECT_FLOAT_EQ(star->life, 25.0f);
    ASSERT_EQ(quasmirNodes.starCount, 2);
    Star* twin = nodesOf<Star>(quasmirNodes.stars)[0];
    EXPECT_TRUE(nearVec3(twin->position, {3.01f, 4, 5}));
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
    {600, NeighbourTable::capacity - 1, true},
    {600, NeighbourTable::capacity, false},
};

TEST_F(StarTest, SplitNeverTakesTheCountAboveTheMaximumNorTheTable)
{
    for (const SplitLimitCase& c : splitLimitCases) {
        resetQuasmirNodes();
        quasmirNodes.neighbours = new NeighbourTable;
        settings().maximumNumberOfStars = c.maximum;
        for (int i = 1; i < c.existing; ++i)
            new Star;
        Star* star = starAt({0, 34, 0}, 40.0f);
        star->spawn();
        EXPECT_EQ(quasmirNodes.starCount, c.existing + (c.splits ? 1 : 0))
            << "maximum " << c.maximum << " with " << c.existing;
    }
}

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

TEST_F(StarTest, CoreIsWhiteAtAThirdOfTheStarSizeAndTheStarKeepsItsColour)
{
    settings().starSize = 3.0f;
    Star* star = starAt({0, 0, 20});
    star->colour = {1.0f, 0.5f, 0.0f};
    star->flicker = 0.0f;
    star->minBrightness = 1.0f;
    star->brightness = 1.0f;
    colourGain = 0.8f;
    frameStars(&rasterizer);
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 2u);
    const Vertex& core = quads[1]->vertices[0];
    EXPECT_FLOAT_EQ(core.r, 0.8f);
    EXPECT_FLOAT_EQ(core.g, 0.8f);
    float coreHalfSide = std::fabs(quads[1]->vertices[1].x - quads[1]->vertices[0].x) / 2.0f;
    float haloHalfSide = std::fabs(quads[0]->vertices[1].x - quads[0]->vertices[0].x) / 2.0f;
    EXPECT_NEAR(coreHalfSide / haloHalfSide, 0.33f, 1e-4f);
    EXPECT_TRUE(nearVec3(star->colour, {1.0f, 0.5f, 0.0f}));
}

TEST_F(StarTest, PulseFadesEveryFrameIsCappedAtTenUnitsASecondAndDiesAfterItsLifetime)
{
    NeighbourPulse* pulse = new NeighbourPulse;
    pulse->velocity = {30, 0, 0};
    frameNeighbourPulses(&rasterizer);
    EXPECT_TRUE(nearVec3(pulse->position, {0.5f, 0, 0}));
    EXPECT_TRUE(nearVec3(pulse->velocity, {10, 0, 0}));
    EXPECT_TRUE(nearVec3(pulse->colour, Vec3{0.3137f, 0.0f, 0.4863f} * 0.95f));
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 200, 471)");
    pulse->age = 0.75f;
    frameNeighbourPulses(&rasterizer);
    EXPECT_EQ(quasmirNodes.neighbourPulses, nullptr);
}
