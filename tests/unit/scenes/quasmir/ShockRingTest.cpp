/*
 * Tests the shock ring one rule at a time. It covers the ring directions, the black hole flash
 * that grows, shrinks and releases a ring of 32 shock particles, and the shock particles whose
 * size, life and the shared shock radius follow their distance from the centre. It also covers the
 * trails each particle drops, with their colour, place and fade. Each node made with new joins its
 * list in quasmirNodes, as the driver tests show by finding it there. The frame drivers then draw,
 * move and age whole lists through the recording rasterizer.
 */
#include "BlackHoleFlash.h"
#include "NearlyEqual.h"
#include "NodeVectors.h"
#include "QuasmirFixture.h"
#include "ShockParticle.h"
#include "ShockTrail.h"

#include <cmath>

namespace {
class ShockRingTest : public QuasmirTest
{
  protected:
    // A particle on the +x axis at the given distance, heading along the first ring direction;
    // tests that need its distance field set it themselves.
    ShockParticle* particleAt(float distance)
    {
        ShockParticle* p = new ShockParticle(quasmirNodes.ringDirections[0]);
        p->position = {distance, 0, 0};
        return p;
    }
};
} // namespace

TEST_F(ShockRingTest, RingDirectionsAreOneHundredthLongInTheHorizontalPlane)
{
    // Index 8 lying a quarter turn from index 0 means 32 steps round the circle, one for each
    // particle of the ring.
    for (const Vec3& d : quasmirNodes.ringDirections) {
        EXPECT_NEAR(length(d), 0.01f, 1e-7f);
        EXPECT_EQ(d.y, 0.0f);
    }
    EXPECT_TRUE(nearVec3(quasmirNodes.ringDirections[0], {0.01f, 0, 0}));
    EXPECT_TRUE(nearVec3(quasmirNodes.ringDirections[8], {0, 0, 0.01f}));
}

// One flash update: age is the value after the update, and size is what the update makes of
// startSize.
struct FlashCase
{
    float age; // after this frame's update
    float startSize;
    float size;
};

// Size 45 age / 3 while the phase is below 0.333, then 5 % less each frame.
const FlashCase flashCases[] = {
    {0.5f, 0.08f, 7.5f}, {0.998f, 0.08f, 14.97f}, {1.0f, 14.0f, 13.3f}, {2.5f, 4.0f, 3.8f}};

TEST_F(ShockRingTest, FlashSizeFollowsItsPhase)
{
    // Worked cases: age 0.5 gives phase 0.1667 and size 45 x 0.5 / 3 = 7.5; age 0.998 gives phase
    // 0.3327, still growing, so 14.97; age 1.0 reaches phase 0.3333, so 14 shrinks by 5 % to 13.3.
    for (const FlashCase& c : flashCases) {
        BlackHoleFlash* flash = new BlackHoleFlash;
        // update adds one frameStep to the age before it computes the phase, so the age is set
        // that much short of the case's age.
        flash->age = c.age - frameStep;
        flash->size = c.startSize;
        flash->update();
        EXPECT_NEAR(flash->phase, c.age / 3.0f, 1e-5f) << c.age;
        EXPECT_NEAR(flash->size, c.size, 1e-4f) << c.age;
        EXPECT_EQ(flash->dead, 0) << c.age;
    }
}

// The flash's velocity is ignored: after one driver frame it is still at the origin, and only its
// age has moved on by one frameStep.
TEST_F(ShockRingTest, FlashStaysAtTheCentreWhileItsDriverDrawsIt)
{
    BlackHoleFlash* flash = new BlackHoleFlash;
    flash->size = 1.0f;
    flash->velocity = {5, 0, 0};
    frameBlackHoleFlashes(&rasterizer);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 203, 471)");
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 1u);
    EXPECT_TRUE(nearVec3(flash->position, {0, 0, 0}));
    EXPECT_NEAR(flash->age, frameStep, 1e-6f);
}

TEST_F(ShockRingTest, FlashGrowsToFifteenInItsFirstThirdThenShrinksAndReleasesTheRing)
{
    BlackHoleFlash* flash = new BlackHoleFlash;
    flash->age = 0.5f - frameStep;
    flash->update();
    // Phase 0.5 / 3 is in the growing third, so the size is 45 x 0.1667 = 7.5.
    EXPECT_FLOAT_EQ(flash->size, 0.5f / 3.0f * 45.0f);
    // Age 2 puts the phase at about 0.67, in the shrinking part, where each update takes 5 % off
    // whatever size it had.
    flash->age = 2.0f;
    float before = flash->size;
    flash->update();
    EXPECT_FLOAT_EQ(flash->size, before * 0.95f);
    // No ring is released while the flash still lives.
    EXPECT_EQ(quasmirNodes.shockParticles, nullptr);
    // Age 3 plus one frameStep takes the phase past 1: the flash dies and releases its ring of 32
    // particles.
    flash->age = 3.0f;
    flash->update();
    EXPECT_EQ(flash->dead, 1);
    std::vector<ShockParticle*> ring = nodesOf<ShockParticle>(quasmirNodes.shockParticles);
    ASSERT_EQ(ring.size(), 32u);
    // The newest is first: the last direction.
    EXPECT_TRUE(nearVec3(ring[0]->velocity, quasmirNodes.ringDirections[31] * 250.0f));
    // The oldest particle sits at its own direction, 0.01 from the centre, and the newest moves at
    // 0.01 x 250 = 2.5 units a second.
    EXPECT_TRUE(nearVec3(ring[31]->position, quasmirNodes.ringDirections[0]));
}

// One particle update at a given distance. radius is the shared shock radius afterwards, and dead
// is the particle's flag.
struct ShockCase
{
    const char* name;
    float distance;
    float size;
    int dead;
    float radius;
};

const ShockCase shockCases[] = {
    {"grows inside 12", 5.0f, 1.6f, 0, 5.0f},    {"just inside 12", 11.9f, 2.704f, 0, 11.9f},
    {"shrinks from 12", 12.0f, 0.91f, 0, 12.0f}, {"shrinks up to 33", 33.0f, 0.91f, 0, 33.0f},
    {"dies past 33", 34.0f, 1.0f, 1, 0.0f},
};

TEST_F(ShockRingTest, ShockParticleSizeAndLifeFollowItsDistance)
{
    for (const ShockCase& c : shockCases) {
        // The shock radius keeps the largest distance seen, so each case starts it from zero.
        quasmirNodes.shockRadius = 0.0f;
        ShockParticle* p = new ShockParticle(quasmirNodes.ringDirections[0]);
        p->position = {0, 0, c.distance};
        p->update();
        EXPECT_FLOAT_EQ(p->size, c.size) << c.name;
        EXPECT_EQ(p->dead, c.dead) << c.name;
        EXPECT_FLOAT_EQ(quasmirNodes.shockRadius, c.radius) << c.name;
        EXPECT_FLOAT_EQ(p->distance, c.distance) << c.name;
    }
}

// a at 10 raises the radius to 10, and b at 34 dies, which sets it back to 0. c at 12.5 then makes
// it 12.5. That is smaller than b's 34 but larger than anything since the death.
TEST_F(ShockRingTest, ShockRadiusIsTheLargestDistanceUpdatedSinceTheLastParticleDied)
{
    ShockParticle* a = particleAt(10.0f);
    ShockParticle* b = particleAt(34.0f);
    ShockParticle* c = particleAt(12.5f);
    a->update();
    b->update();
    EXPECT_FLOAT_EQ(quasmirNodes.shockRadius, 0.0f);
    c->update();
    EXPECT_FLOAT_EQ(quasmirNodes.shockRadius, 12.5f);
}

// After two updates the fade is 0.9997 squared, but the colour shows only one factor: each update
// scales the colour by the fade as it stood before that update's decay.
TEST_F(ShockRingTest, ShockParticleColourFadesByItsFadeFactor)
{
    ShockParticle* p = particleAt(5.0f);
    p->update();
    p->update();
    EXPECT_TRUE(nearVec3(p->colour, Vec3{1.0f, 0.9804f, 0.9608f} * 0.9997f));
    EXPECT_FLOAT_EQ(p->fade, 0.9997f * 0.9997f);
}

struct TrailCase
{
    const char* name;
    std::vector<int> draws; // red, green, angle, radius, height
    Vec3 colour;
    Vec3 position;
};

// From a particle at distance 20 moving along +x: e = 1 - 20 / 33 = 0.393939; the angle
// a = pi r and the place at 2a on the circle of radius (0.95 + 0.05 r) 20, at a height of up
// to a fortieth of that. The sine tables step by 2 pi / 1023: 0.12 along a circle of 20.
const TrailCase trailCases[] = {
    {"strongest: a = pi / 4, the point at 90 degrees",
     {randHigh, randHigh, 8192, randHigh, randLow},
     {0.393939f, 0.231715f, 0},
     {0, 0.5f, 20}},
    {"faintest: a = 3 pi / 8, the point at 135 degrees",
     {randLow, randLow, 12288, randLow, randHigh},
     {0.315152f, 0.152927f, 0},
     {-13.435f, -0.475f, 13.435f}},
};

// The same particle serves both cases. Each case scripts its five draws, in the order given in the
// draws field, before the trail takes them in its constructor.
TEST_F(ShockRingTest, TrailLiesOnTheRingCircleInOrangeAndDriftsInwards)
{
    ShockParticle* p = particleAt(20.0f);
    p->distance = 20.0f;
    p->velocity = {2.5f, 0, 0};
    for (const TrailCase& c : trailCases) {
        scriptRandom(c.draws);
        ShockTrail* trail = new ShockTrail(*p);
        EXPECT_TRUE(nearVec3(trail->colour, c.colour)) << c.name;
        // The 0.13 tolerance covers the sine table's step of about 0.12 along a circle of radius
        // 20.
        EXPECT_TRUE(nearVec3(trail->position, c.position, 0.13f)) << c.name;
        // A trail moves against its particle: -2.5 along x here, which is what makes it drift
        // inwards.
        EXPECT_TRUE(nearVec3(trail->velocity, {-2.5f, 0, 0})) << c.name;
        EXPECT_FLOAT_EQ(trail->intensity, 1.0f) << c.name;
    }
}

// At distance 33, e = 1 - 33 / 33 = 0, so the trail starts black. Its red is already below the
// 0.0392 limit, so the first update kills it.
TEST_F(ShockRingTest, TrailMadeAtTheRingEndIsBlackAndDiesAtItsFirstUpdate)
{
    ShockParticle* p = particleAt(33.0f);
    p->distance = 33.0f;
    ShockTrail* trail = new ShockTrail(*p);
    EXPECT_TRUE(nearVec3(trail->colour, {0, 0, 0}));
    trail->update();
    EXPECT_EQ(trail->dead, 1);
}

// One trail update from a given colour; faded and dead are the results.
struct TrailFadeCase
{
    Vec3 colour;
    Vec3 faded;
    int dead;
};

// Green by 0.9 a frame; red too once green is below 0.0392; dead once red is below 0.0392.
const TrailFadeCase trailFadeCases[] = {
    {{0.5f, 0.3f, 0}, {0.5f, 0.27f, 0}, 0},        {{0.5f, 0.043f, 0}, {0.45f, 0.0387f, 0}, 0},
    {{0.5f, 0.0436f, 0}, {0.5f, 0.03924f, 0}, 0},  {{0.0435f, 0.01f, 0}, {0.03915f, 0.009f, 0}, 1},
    {{0.045f, 0.01f, 0}, {0.0405f, 0.009f, 0}, 0},
};

// Worked cases: green 0.043 fades to 0.0387, below 0.0392, so red fades to 0.45 in the same
// update. Green 0.0436 fades to 0.03924, still at the limit, so red stays 0.5. Red 0.0435 fades to
// 0.03915, so the trail dies, while red 0.045 fades to 0.0405 and lives on.
TEST_F(ShockRingTest, TrailFadesItsGreenThenItsRedAndDiesWhenTheRedHasGone)
{
    ShockParticle* p = particleAt(1.0f);
    for (const TrailFadeCase& c : trailFadeCases) {
        ShockTrail* trail = new ShockTrail(*p);
        // Setting the colour by hand makes the constructor's colour rule irrelevant here.
        trail->colour = c.colour;
        trail->update();
        EXPECT_TRUE(nearVec3(trail->colour, c.faded)) << c.colour.x << " " << c.colour.y;
        EXPECT_EQ(trail->dead, c.dead) << c.colour.x << " " << c.colour.y;
    }
}

// The driver draws first, then moves the trail by its velocity times one frameStep, -6 / 60 =
// -0.1, and fades the green once, 0.3 to 0.27.
TEST_F(ShockRingTest, TrailDriverDrawsThenMovesTheTrails)
{
    ShockTrail* trail = new ShockTrail(*particleAt(1.0f));
    trail->position = {0, 0, 20};
    trail->velocity = {-6, 0, 0};
    trail->colour = {0.5f, 0.3f, 0};
    frameShockTrails(&rasterizer);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 200, 471)");
    ASSERT_EQ(callsNamed("drawTexturedQuad").size(), 1u);
    EXPECT_TRUE(nearVec3(trail->position, {-0.1f, 0, 20}));
    EXPECT_TRUE(nearVec3(trail->colour, {0.5f, 0.27f, 0}));
}

// A particle at distance 1 gives a trail with green to spare, so the first update leaves the red
// alone. The loop then runs until death, with 500 frames as the bound.
TEST_F(ShockRingTest, TrailFadesGreenFirstThenRed)
{
    ShockParticle* p = particleAt(1.0f);
    p->distance = 1.0f;
    ShockTrail* trail = new ShockTrail(*p);
    float red = trail->colour.x;
    trail->update();
    EXPECT_FLOAT_EQ(trail->colour.x, red);
    int frames = 1;
    while (!trail->dead && frames < 500) {
        trail->update();
        ++frames;
    }
    EXPECT_EQ(trail->dead, 1);
    EXPECT_LT(trail->colour.y, 10.0f / 255.0f);
}

// The trails are dropped after the particles have moved: on the circle of the new distance,
// 0.01 + 2.5 / 60, at (0.95 + 0.05 r) of it.
TEST_F(ShockRingTest, ShockDriverDrawsMovesAndDropsOneTrailPerParticle)
{
    // The ring starts 0.01 from the centre at 2.5 units a second. One frame of 1/60 puts each
    // particle at 0.01 + 2.5 / 60 = 0.051667, which is also its distance and the shock radius.
    releaseShockRing();
    frameShockParticles(&rasterizer);
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 32u);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 104, 471)");
    for (ShockParticle* p : nodesOf<ShockParticle>(quasmirNodes.shockParticles)) {
        EXPECT_NEAR(length(p->position), 0.051667f, 1e-5f);
        EXPECT_NEAR(p->distance, 0.051667f, 1e-5f);
    }
    EXPECT_NEAR(quasmirNodes.shockRadius, 0.051667f, 1e-5f);
    std::vector<ShockTrail*> trails = nodesOf<ShockTrail>(quasmirNodes.shockTrails);
    ASSERT_EQ(trails.size(), 32u);
    for (ShockTrail* trail : trails)
        EXPECT_NEAR(std::hypot(trail->position.x, trail->position.z), 0.050375f, 2e-4f);
}
