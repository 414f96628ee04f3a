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

// Drawn where it starts, in the direction of the draws (1, -1, 0) at 30.6; then steered
// before it ages, so the first frame takes it to the spiral's radius 34 at phase 0.
TEST_F(AccretionDiskTest, NewDiskParticleStartsOnTheSphereOfRadiusThirtyPointSix)
{
    scriptRandom({randHigh, randLow, randHigh, randMiddle});
    frameDiskParticles(&rasterizer);
    ASSERT_EQ(countNodes(quasmirNodes.diskParticles), 1);
    DiskParticle* p = nodesOf<DiskParticle>(quasmirNodes.diskParticles)[0];
    EXPECT_TRUE(nearVec3(p->trail[3], {21.637468f, -21.637468f, 0.0f}, 1e-3f));
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 8u);
    EXPECT_NEAR(length(p->position), 34.0f, 1e-4f);
    EXPECT_NEAR(p->age, frameStep, 1e-6f);
}

struct SpiralCase
{
    Vec3 start;
    float phase;
    Vec3 end;
    float radius;
};

// f = (0.5 phase + 1) dt 18 along (-z, 0, x) / h, y by 0.975, then out to (1 - phase) 34.
const SpiralCase spiralCases[] = {
    {{30, 10, 0}, 0.5f, {16.166437f, 5.254092f, 0.202080f}, 17.0f},
    {{20, 0, 10}, 0.0f, {30.203806f, 0.0f, 15.611857f}, 34.0f},
};

TEST_F(AccretionDiskTest, SpiralTurnsRoundTheAxisFlattensAndShrinksWithThePhase)
{
    for (const SpiralCase& c : spiralCases) {
        for (SpiralParticle* p :
             {static_cast<SpiralParticle*>(new DiskParticle(c.start.x, c.start.y, c.start.z)),
              static_cast<SpiralParticle*>(
                  new StarDiskParticle(c.start.x, c.start.y, c.start.z))}) {
            p->phase = c.phase;
            p->steer();
            EXPECT_TRUE(nearVec3(p->position, c.end, 1e-4f)) << c.phase;
            EXPECT_FLOAT_EQ(p->radius, c.radius) << c.phase;
        }
    }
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

struct TrailCase
{
    const char* name;
    bool starDisk;
    float phase;
    float level; // the phase, at least 0.5; for the disk particles at most 1
    Vec3 fade;   // per place, red, green and blue
};

const TrailCase trailCases[] = {
    {"disk particle", false, 0.75f, 0.75f, {0.95f, 0.55f, 0.5f}},
    {"young disk particle", false, 0.2f, 0.5f, {0.95f, 0.55f, 0.5f}},
    {"disk particle past the centre", false, 1.5f, 1.0f, {0.95f, 0.55f, 0.5f}},
    {"star disk particle", true, 0.75f, 0.75f, {0.5f, 0.5f, 0.85f}},
    {"young star disk particle", true, 0.2f, 0.5f, {0.5f, 0.5f, 0.85f}},
    {"old star disk particle", true, 1.5f, 1.5f, {0.5f, 0.5f, 0.85f}},
};

TEST_F(AccretionDiskTest, DiskParticleDrawsItselfThenSevenEverDimmerTrailPlaces)
{
    for (const TrailCase& c : trailCases) {
        rasterizer.forgetCalls();
        SpiralParticle* p = c.starDisk
                                ? static_cast<SpiralParticle*>(new StarDiskParticle(0, 0, 20))
                                : static_cast<SpiralParticle*>(new DiskParticle(0, 0, 20));
        p->colour = {1.0f, 1.0f, 1.0f};
        p->intensity = 0.5f;
        p->phase = c.phase;
        for (int i = 0; i < SpiralParticle::trailLength; ++i)
            p->trail[i] = {static_cast<float>(i), 0, 20};
        p->trailIndex = 2;
        rasterizer.beginPrimitives(PrimitiveQuads);
        p->drawScaled(&rasterizer, 1.0f);
        std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
        ASSERT_EQ(quads.size(), 8u) << c.name;
        std::vector<Vec3> colours = quadColours(quads);
        EXPECT_TRUE(nearVec3(colours[0], {0.5f, 0.5f, 0.5f})) << c.name;
        for (int k = 1; k < 8; ++k) {
            Vec3 expected = {0.5f * c.level * std::pow(c.fade.x, float(k)),
                             0.5f * c.level * std::pow(c.fade.y, float(k)),
                             0.5f * c.level * std::pow(c.fade.z, float(k))};
            EXPECT_TRUE(nearVec3(colours[k], expected)) << c.name << " " << k;
            // The places of the last frames, newest first: trail[2], trail[3], ...
            float centreX = (quads[k]->vertices[0].x + quads[k]->vertices[2].x) / 2.0f;
            EXPECT_NEAR(centreX, static_cast<float>((k + 1) % 8), 1e-4f) << c.name << " " << k;
        }
        EXPECT_EQ(p->trailIndex, 1) << c.name;
        EXPECT_TRUE(nearVec3(p->trail[1], {0, 0, 20})) << c.name;
        EXPECT_TRUE(nearVec3(p->position, {0, 0, 20})) << c.name;
        EXPECT_TRUE(nearVec3(p->colour, {1, 1, 1})) << c.name;
        EXPECT_FLOAT_EQ(p->intensity, 0.5f) << c.name;
    }
}

struct FallCase
{
    const char* name;
    float phase; // after this frame's update
    float radius;
    float size;
    Vec3 colour;
    float expectedSize;
    Vec3 expectedColour;
    float intensity;
    int dead;
};

// Outside the ring (shockRadius 4): beyond radius 8 the size grows by 1.5 % up to 0.5, within
// it shrinks by 5 % down to 0.3; green gains 0.059 up to 0.6, blue 0.039 up to 0.3431; past
// phase 1 the intensity is 2 - phase, at least 0.5. Inside the ring: the size shrinks by 5 %,
// red gains 0.0197 up to 1, green 0.019 up to 0.3, blue 0.018 up to 0.4.
const FallCase diskFallCases[] = {
    {"far out", 0.5f, 20, 0.15f, {0.9f, 0, 0}, 0.15225f, {0.9f, 0.059f, 0.039f}, 1, 0},
    {"just beyond 8", 0.5f, 8.01f, 0.15f, {0.9f, 0, 0}, 0.15225f, {0.9f, 0.059f, 0.039f}, 1, 0},
    {"at 8", 0.5f, 8, 0.4f, {0.9f, 0, 0}, 0.38f, {0.9f, 0.059f, 0.039f}, 1, 0},
    {"near the centre", 0.5f, 5, 0.15f, {0.9f, 0, 0}, 0.3f, {0.9f, 0.059f, 0.039f}, 1, 0},
    {"at most 0.5", 0.5f, 20, 0.495f, {0.9f, 0.58f, 0.33f}, 0.5f, {0.9f, 0.6f, 0.3431f}, 1, 0},
    {"past phase 1", 1.2f, 5, 0.4f, {0.9f, 0, 0}, 0.38f, {0.9f, 0.059f, 0.039f}, 0.8f, 0},
    {"dim past 1.5", 1.8f, 5, 0.4f, {0.9f, 0, 0}, 0.38f, {0.9f, 0.059f, 0.039f}, 0.5f, 0},
    {"past phase 2", 2.1f, 20, 0.4f, {0.9f, 0, 0}, 0.385700f, {0.9f, 0.059f, 0.039f}, 0.5f, 0},
    {"too small", 0.5f, 20, 0.09f, {0.9f, 0, 0}, 0.09135f, {0.9f, 0.059f, 0.039f}, 1, 1},
    {"at the ring", 0.5f, 4, 0.15f, {0.9f, 0, 0}, 0.3f, {0.9f, 0.059f, 0.039f}, 1, 0},
    {"inside the ring", 0.5f, 3.9f, 0.2f, {0.9f, 0, 0}, 0.19f, {0.9197f, 0.019f, 0.018f}, 1, 0},
    {"lit up fully", 0.5f, -1, 0.2f, {0.99f, 0.29f, 0.39f}, 0.19f, {1, 0.3f, 0.4f}, 1, 0},
};

// One frame's update of a particle set up as the case says, outside the ring's radius of 4
// or inside it.
void expectFall(SpiralParticle* p, const FallCase& c)
{
    quasmirNodes.shockRadius = 4.0f;
    p->age = c.phase * SpiralParticle::spiralLifetime - frameTimer.frameDelta;
    p->radius = c.radius;
    p->size = c.size;
    p->colour = c.colour;
    p->update();
    EXPECT_NEAR(p->phase, c.phase, 1e-5f) << c.name;
    EXPECT_NEAR(p->size, c.expectedSize, 1e-5f) << c.name;
    EXPECT_TRUE(nearVec3(p->colour, c.expectedColour)) << c.name;
    EXPECT_NEAR(p->intensity, c.intensity, 1e-5f) << c.name;
    EXPECT_EQ(p->dead, c.dead) << c.name;
}

TEST_F(AccretionDiskTest, DiskParticleGrowsAndPalesOnItsWayInAndLightsUpInsideTheShockRing)
{
    for (const FallCase& c : diskFallCases)
        expectFall(new DiskParticle(20, 0, 0), c);
    EXPECT_EQ(quasmirNodes.jetParticles, nullptr);
}

// Outside the ring (shockRadius 4): beyond radius 8 the size grows by 1.5 % up to 1.6, within
// it shrinks by 5 % down to 0.8; red gains 0.0059 up to 1, green 0.0039 up to 0.8431. Inside
// the ring the size shrinks by 5 % and red, green and blue gain 0.0197, 0.019 and 0.018 up to 1.
// Past phase 1 or below size 0.2 the particle is done.
const FallCase starDiskFallCases[] = {
    {"far out", 0.5f, 20, 0.2f, {0, 0, 1}, 0.203f, {0.0059f, 0.0039f, 1}, 1, 0},
    {"near the centre", 0.5f, 5, 0.2f, {0, 0, 1}, 0.8f, {0.0059f, 0.0039f, 1}, 1, 0},
    {"at most 1.6", 0.5f, 20, 1.59f, {0.999f, 0.842f, 1}, 1.6f, {1, 0.8431f, 1}, 1, 0},
    {"shrinking", 0.5f, 8, 1.0f, {0, 0, 1}, 0.95f, {0.0059f, 0.0039f, 1}, 1, 0},
    {"inside the ring", 0.5f, 3, 1.0f, {0.5f, 0.5f, 0.9f}, 0.95f, {0.5197f, 0.519f, 0.918f}, 1, 0},
    {"lit up fully", 0.5f, 3, 1.0f, {0.99f, 0.99f, 0.99f}, 0.95f, {1, 1, 1}, 1, 0},
    {"too small", 0.5f, 20, 0.19f, {0, 0, 1}, 0.19285f, {0.0059f, 0.0039f, 1}, 1, 1},
    {"just big enough", 0.5f, 20, 0.2f, {0, 0, 1}, 0.203f, {0.0059f, 0.0039f, 1}, 1, 0},
    {"its fall over", 1.001f, 20, 0.2f, {0, 0, 1}, 0.203f, {0.0059f, 0.0039f, 1}, 1, 1},
};

TEST_F(AccretionDiskTest, StarDiskParticleGrowsAndWhitensOnItsWayInAndLightsUpInsideTheRing)
{
    for (const FallCase& c : starDiskFallCases)
        expectFall(new StarDiskParticle(20, 0, 0), c);
    EXPECT_EQ(quasmirNodes.jetParticles, nullptr);
}

struct DiskJetCase
{
    const char* name;
    float phase; // after this frame's update
    bool brightScheme;
    int jets;
    Vec3 colour;
    Vec3 velocity; // of the first of each pair
};

// Three pairs while 0.975 < phase < 1. The draws give u = 1, r = 1, u' = -1: the velocity
// 15 (0.002 u, 0.5 (1 + r), 0.002 u'), twice that in the bright scheme; the partner the opposite.
const DiskJetCase diskJetCases[] = {
    {"before the window", 0.974f, false, 0, {}, {}},
    {"dark scheme", 0.976f, false, 6, {1.0f, 0.3f, 0.1f}, {0.03f, 15, -0.03f}},
    {"bright scheme", 0.999f, true, 6, {1.0f, 0.7f, 0.4f}, {0.06f, 30, -0.06f}},
    {"at the centre", 1.0f, false, 0, {}, {}},
    {"just past the centre", 1.001f, false, 0, {}, {}},
};

TEST_F(AccretionDiskTest, DiskParticleNearTheEndBlowsThreePairsOfOpposedJets)
{
    // Quarter-second frames: 18 s and one frame is exactly the whole life.
    frameTimer.frameDelta = 0.25f;
    for (const DiskJetCase& c : diskJetCases) {
        resetQuasmirNodes();
        quasmirNodes.brightJets = c.brightScheme;
        DiskParticle* p = new DiskParticle(0.5f, 0, 0);
        p->age = c.phase * SpiralParticle::spiralLifetime - 0.25f;
        p->radius = 0.5f;
        // Each pair draws its velocity, then each of its two jets its lifetime.
        scriptRandom({randLow, randHigh, randHigh, randMiddle, randMiddle});
        p->update();
        std::vector<JetParticle*> jets = nodesOf<JetParticle>(quasmirNodes.jetParticles);
        ASSERT_EQ(jets.size(), static_cast<size_t>(c.jets)) << c.name;
        for (size_t i = 0; i < jets.size(); ++i) {
            // The newest first: the second of each pair, then the first.
            Vec3 expected = i % 2 == 0 ? c.velocity * -1.0f : c.velocity;
            EXPECT_TRUE(nearVec3(jets[i]->velocity, expected, 1e-4f)) << c.name << " " << i;
            EXPECT_TRUE(nearVec3(jets[i]->colour, c.colour)) << c.name << " " << i;
            EXPECT_TRUE(nearVec3(jets[i]->position, {0, 0, 0})) << c.name << " " << i;
        }
    }
}

// Every disk particle's update runs the scheme's timer down; below 0 the scheme flips and the
// timer restarts at 1 + r.
TEST_F(AccretionDiskTest, JetColourSchemeFlipsWhenItsTimerRunsOut)
{
    EXPECT_FLOAT_EQ(quasmirNodes.jetColourTimer, 3.0f);
    DiskParticle* p = new DiskParticle(30, 0, 0);
    quasmirNodes.jetColourTimer = 0.02f;
    p->update();
    EXPECT_FALSE(quasmirNodes.brightJets);
    EXPECT_NEAR(quasmirNodes.jetColourTimer, 0.02f - frameStep, 1e-6f);
    scriptRandom({randHigh});
    p->update();
    EXPECT_TRUE(quasmirNodes.brightJets);
    EXPECT_FLOAT_EQ(quasmirNodes.jetColourTimer, 2.0f);
    quasmirNodes.jetColourTimer = 0.01f;
    scriptRandom({randLow});
    p->update();
    EXPECT_FALSE(quasmirNodes.brightJets);
    EXPECT_FLOAT_EQ(quasmirNodes.jetColourTimer, 1.0f);
}

struct StarDiskJetCase
{
    int draw;
    Vec3 colour;
    Vec3 velocity;
};

// The frame's draw w decides: 0.1 or more, pink jets; below 0.1, cyan ones twice as fast.
// The jets' own draws are the same value again: u = u' = 1 - 2 w, r = w.
const StarDiskJetCase starDiskJetCases[] = {
    {randHigh, {1.0f, 0.4f, 1.0f}, {-0.03f, 15, -0.03f}},
    {3277, {1.0f, 0.4f, 1.0f}, {0.023999f, 8.250069f, 0.023999f}},
    {3276, {0.0f, 1.0f, 1.0f}, {0.048003f, 16.49968f, 0.048003f}},
    {randLow, {0.0f, 1.0f, 1.0f}, {0.06f, 15, 0.06f}},
};

TEST_F(AccretionDiskTest, StarDiskParticleBlowsJetsAtTheCentreInTheColourOfItsRandomDraw)
{
    for (const StarDiskJetCase& c : starDiskJetCases) {
        resetQuasmirNodes();
        StarDiskParticle* p = new StarDiskParticle(0.2f, 0, 0);
        p->radius = 0.49f;
        scriptRandom({c.draw});
        p->update();
        std::vector<JetParticle*> jets = nodesOf<JetParticle>(quasmirNodes.jetParticles);
        ASSERT_EQ(jets.size(), 6u) << c.draw;
        EXPECT_TRUE(nearVec3(jets[0]->colour, c.colour)) << c.draw;
        EXPECT_TRUE(nearVec3(jets[1]->velocity, c.velocity, 1e-4f)) << c.draw;
        EXPECT_TRUE(nearVec3(jets[0]->velocity, c.velocity * -1.0f, 1e-4f)) << c.draw;
    }
    resetQuasmirNodes();
    StarDiskParticle* p = new StarDiskParticle(0.2f, 0, 0);
    p->radius = 0.5f;
    p->update();
    EXPECT_EQ(quasmirNodes.jetParticles, nullptr);
}

struct JetSteerCase
{
    Vec3 start;
    float phase;
    Vec3 end;
};

// f = (phase + 2) dt 4 along (-z, 0, x) / h, then x and z by 1.015; on the axis no turn.
const JetSteerCase jetSteerCases[] = {
    {{1, 5, 0.5f}, 0.25f, {0.946912f, 5, 0.643677f}},
    {{0, -3, 0}, 0.5f, {0, -3, 0}},
};

TEST_F(AccretionDiskTest, JetSwirlsRoundTheAxisAndWidens)
{
    for (const JetSteerCase& c : jetSteerCases) {
        JetParticle* jet = new JetParticle(1, 1, 1);
        jet->position = c.start;
        jet->phase = c.phase;
        jet->steer();
        EXPECT_TRUE(nearVec3(jet->position, c.end)) << c.start.x;
    }
}

// Swirl first, then move by the velocity, then age: from (1, 0, 0) at phase 0 with velocity
// (6, 3, 0), the swirl gives (1.015, 0, 0.135333) and the step adds (0.1, 0.05, 0).
TEST_F(AccretionDiskTest, JetDriverDrawsThenSwirlsMovesAndAgesEachJet)
{
    JetParticle* jet = new JetParticle(1, 1, 1);
    jet->lifetime = 2.0f;
    jet->position = {1, 0, 0};
    jet->velocity = {6, 3, 0};
    frameJetParticles(&rasterizer);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 201, 471)");
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 1u);
    EXPECT_TRUE(nearVec3(jet->position, {1.115f, 0.05f, 0.135333f}));
    EXPECT_NEAR(jet->phase, frameStep / 2.0f, 1e-6f);
}

struct JetFadeCase
{
    float phase; // after this frame's update
    Vec3 colour;
    Vec3 faded;
    int dead;
};

// Past half its life a jet fades by 2.5 % a frame; with red below 1/17 it is gone.
const JetFadeCase jetFadeCases[] = {
    {0.45f, {1, 0.5f, 0.2f}, {1, 0.5f, 0.2f}, 0},
    {0.55f, {1, 0.5f, 0.2f}, {0.975f, 0.4875f, 0.195f}, 0},
    {0.55f, {0.061f, 1, 1}, {0.059475f, 0.975f, 0.975f}, 0},
    {0.55f, {0.06f, 1, 1}, {0.0585f, 0.975f, 0.975f}, 1},
    {0.2f, {0.05f, 1, 1}, {0.05f, 1, 1}, 1},
};

TEST_F(AccretionDiskTest, JetFadesInItsSecondHalfAndDiesWithoutRed)
{
    for (const JetFadeCase& c : jetFadeCases) {
        JetParticle* jet = new JetParticle(c.colour.x, c.colour.y, c.colour.z);
        jet->lifetime = 2.0f;
        jet->age = 2.0f * c.phase - frameStep;
        jet->update();
        EXPECT_NEAR(jet->phase, c.phase, 1e-5f);
        EXPECT_TRUE(nearVec3(jet->colour, c.faded)) << c.phase << " " << c.colour.x;
        EXPECT_EQ(jet->dead, c.dead) << c.phase << " " << c.colour.x;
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
        StarDiskParticle* p = new StarDiskParticle(0, 0, 30);
        frameStarDiskParticles(&rasterizer);
        EXPECT_EQ(callsNamed("drawTexturedQuad").size(), enhance ? 8u : 1u) << enhance;
        // Steered at phase 0 out to radius 34, then aged.
        EXPECT_NEAR(length(p->position), 34.0f, 1e-4f) << enhance;
        EXPECT_NEAR(p->age, frameStep, 1e-6f) << enhance;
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
