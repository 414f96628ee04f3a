#include "DiskParticle.h"
#include "JetParticle.h"
#include "NearlyEqual.h"
#include "NodeVectors.h"
#include "QuasmirFixture.h"
#include "StarDiskParticle.h"

#include <cmath>

namespace {
class AccretionDiskTest : public QuasmirTest
{
};

// The colours of the drawn quads, in order.
std::vector<Vec3> quadColours(const std::vector<const RecordedCall*>& quads)
{
    std::vector<Vec3> colours;
    for (const RecordedCall* q : quads)
        colours.push_back({q->vertices[0].r, q->vertices[0].g, q->vertices[0].b});
    return colours;
}
} // namespace

struct SpawnCase
{
    int density;
    int rand;
    bool makes;
};

// The threshold is 0.85 - (density - 100) / 1500.
const SpawnCase spawnCases[] = {
    {0, 30000, false},   {0, 30100, true},   {100, 27800, false}, {100, 27900, true},
    {300, 23400, false}, {300, 23500, true}, {1376, 0, true},
};

TEST_F(AccretionDiskTest, ModeOneMakesADiskParticleWhenTheRandomBeatsTheDensityThreshold)
{
    for (const SpawnCase& c : spawnCases) {
        resetQuasmirNodes();
        settings().accretionDiskDensity = c.density;
        scriptRandom({c.rand, randMiddle});
        frameDiskParticles(&rasterizer);
        EXPECT_EQ(countNodes(quasmirNodes.diskParticles), c.makes ? 1 : 0)
            << "density " << c.density << " rand " << c.rand;
    }
}

TEST_F(AccretionDiskTest, OtherModesNeitherDrawNorMoveDiskParticles)
{
    DiskParticle* p = new DiskParticle(30, 0, 0);
    for (int mode : {0, 2}) {
        settings().quasmirMode = mode;
        scriptRandom({randHigh});
        frameDiskParticles(&rasterizer);
        EXPECT_TRUE(rasterizer.calls.empty()) << mode;
        EXPECT_TRUE(nearVec3(p->position, {30, 0, 0})) << mode;
        EXPECT_EQ(countNodes(quasmirNodes.diskParticles), 1) << mode;
    }
}

TEST_F(AccretionDiskTest, NewDiskParticleStartsOnTheSphereOfRadiusThirtyPointSix)
{
    scriptRandom({randHigh, randLow, randHigh, randMiddle});
    frameDiskParticles(&rasterizer);
    ASSERT_EQ(countNodes(quasmirNodes.diskParticles), 1);
    DiskParticle* p = nodesOf<DiskParticle>(quasmirNodes.diskParticles)[0];
    EXPECT_NEAR(length(p->trail[3]), 30.6f, 1e-4f);
}

TEST_F(AccretionDiskTest, SpiralTurnsRoundTheAxisFlattensAndShrinksWithThePhase)
{
    DiskParticle* p = new DiskParticle(30, 10, 0);
    p->phase = 0.5f;
    p->steer();
    EXPECT_FLOAT_EQ(p->radius, 17.0f);
    EXPECT_NEAR(length(p->position), 17.0f, 1e-4f);
    EXPECT_GT(p->position.z, 0.0f);
    EXPECT_LT(p->position.y / p->position.x, 10.0f / 30.0f);
}

TEST_F(AccretionDiskTest, SpiralThroughTheVeryCentreStaysFinite)
{
    DiskParticle* p = new DiskParticle(30, 0, 0);
    for (float phase : {1.0f, 1.0f, 1.2f, 1.5f}) {
        p->phase = phase;
        p->steer();
        EXPECT_TRUE(finite(p->position)) << phase;
    }
}

TEST_F(AccretionDiskTest, DiskParticleDrawsItselfThenSevenEverDimmerTrailPlaces)
{
    DiskParticle* p = new DiskParticle(0, 0, 20);
    p->colour = {1.0f, 1.0f, 1.0f};
    p->phase = 0.75f;
    for (int i = 0; i < SpiralParticle::trailLength; ++i)
        p->trail[i] = {static_cast<float>(i), 0, 20};
    p->trailIndex = 2;
    frameTimer.frameDelta = 0.0f;
    frameDiskParticles(&rasterizer);
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 8u);
    std::vector<Vec3> colours = quadColours(quads);
    EXPECT_TRUE(nearVec3(colours[0], {1, 1, 1}));
    for (int k = 1; k < 8; ++k) {
        Vec3 expected = {0.75f * std::pow(0.95f, float(k)), 0.75f * std::pow(0.55f, float(k)),
                         0.75f * std::pow(0.5f, float(k))};
        EXPECT_TRUE(nearVec3(colours[k], expected)) << k;
    }
    // The second quad is at the newest trail place, trail[2].
    float centreX = (quads[1]->vertices[0].x + quads[1]->vertices[2].x) / 2.0f;
    EXPECT_NEAR(centreX, 2.0f, 1e-4f);
    EXPECT_EQ(p->trailIndex, 1);
    EXPECT_TRUE(nearVec3(p->trail[1], {0, 0, 20}));
}

TEST_F(AccretionDiskTest, DiskParticleInsideTheShockRingShrinksAndTurnsRose)
{
    DiskParticle* p = new DiskParticle(5, 0, 0);
    quasmirNodes.shockRadius = 10.0f;
    p->update();
    EXPECT_FLOAT_EQ(p->size, 0.15f * 0.95f);
    EXPECT_TRUE(nearVec3(p->colour, {0.9197f, 0.019f, 0.018f}));
}

TEST_F(AccretionDiskTest, DiskParticleNearTheEndBlowsThreePairsOfOpposedJets)
{
    DiskParticle* p = new DiskParticle(0.5f, 0, 0);
    p->age = 0.98f * SpiralParticle::spiralLifetime;
    p->radius = 0.5f;
    p->update();
    std::vector<JetParticle*> jets = nodesOf<JetParticle>(quasmirNodes.jetParticles);
    ASSERT_EQ(jets.size(), 6u);
    for (int pair = 0; pair < 3; ++pair) {
        EXPECT_TRUE(nearVec3(jets[2 * pair]->velocity, jets[2 * pair + 1]->velocity * -1.0f));
        EXPECT_TRUE(nearVec3(jets[2 * pair]->colour, {1.0f, 0.3f, 0.1f}));
    }
}

TEST_F(AccretionDiskTest, StarDiskParticleBlowsJetsAtTheCentreInTheColourOfItsRandomDraw)
{
    for (int draw : {randHigh, randLow}) {
        resetQuasmirNodes();
        StarDiskParticle* p = new StarDiskParticle(0.2f, 0, 0);
        p->radius = 0.4f;
        scriptRandom({draw, randMiddle});
        p->update();
        std::vector<JetParticle*> jets = nodesOf<JetParticle>(quasmirNodes.jetParticles);
        ASSERT_EQ(jets.size(), 6u);
        Vec3 expected = draw == randLow ? Vec3{0.0f, 1.0f, 1.0f} : Vec3{1.0f, 0.4f, 1.0f};
        EXPECT_TRUE(nearVec3(jets[0]->colour, expected));
    }
}

TEST_F(AccretionDiskTest, JetWithoutRedDiesAtItsFirstUpdate)
{
    JetParticle* jet = new JetParticle(0.0f, 1.0f, 1.0f);
    jet->update();
    EXPECT_EQ(jet->dead, 1);
}

TEST_F(AccretionDiskTest, CrowdedJetsLiveShorter)
{
    scriptRandom({randMiddle});
    float alone = (new JetParticle(1, 1, 1))->lifetime;
    while (quasmirNodes.jetParticleCount < 1000)
        new JetParticle(1, 1, 1);
    float crowded = (new JetParticle(1, 1, 1))->lifetime;
    EXPECT_NEAR(crowded, alone / 2.0f, 1e-5f);
    quasmirNodes.jetParticles->deleteAll(&quasmirNodes.jetParticles);
    EXPECT_EQ(quasmirNodes.jetParticleCount, 0);
}

TEST_F(AccretionDiskTest, StarDiskParticlesAreCountedWhileTheyLive)
{
    new StarDiskParticle(0, 34, 0);
    StarDiskParticle* last = new StarDiskParticle(34, 0, 0);
    EXPECT_EQ(quasmirNodes.starDiskParticleCount, 2);
    last->dead = 1;
    pruneNodeList(&quasmirNodes.starDiskParticles);
    EXPECT_EQ(quasmirNodes.starDiskParticleCount, 1);
}

TEST_F(AccretionDiskTest, PlainStarDiskDrawingShowsOneQuadAndTrailsShowEight)
{
    for (int enhance : {0, 1}) {
        resetQuasmirNodes();
        rasterizer.forgetCalls();
        settings().enhanceAccretionDisk = enhance;
        new StarDiskParticle(0, 0, 30);
        frameStarDiskParticles(&rasterizer);
        EXPECT_EQ(callsNamed("drawTexturedQuad").size(), enhance ? 8u : 1u) << enhance;
    }
}

TEST_F(AccretionDiskTest, DiskParticlePastTheCentreCountsAsInsideTheRingAndShrinksAway)
{
    DiskParticle* p = new DiskParticle(30, 0, 0);
    p->age = 1.1f * SpiralParticle::spiralLifetime;
    int frames = 0;
    while (!p->dead && frames < 1000) {
        p->steer();
        p->update();
        ++frames;
    }
    EXPECT_EQ(p->dead, 1);
    EXPECT_LT(p->radius, 0.0f);
    EXPECT_LT(p->size, 0.1f);
    EXPECT_EQ(quasmirNodes.jetParticles, nullptr);
}

TEST_F(AccretionDiskTest, StarDiskParticleDiesWhenItsFallIsOver)
{
    StarDiskParticle* p = new StarDiskParticle(0, 0, 34);
    p->age = SpiralParticle::spiralLifetime;
    p->update();
    EXPECT_EQ(p->dead, 1);
}
