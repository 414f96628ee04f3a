#include "BlackHoleFlash.h"
#include "NearlyEqual.h"
#include "NodeVectors.h"
#include "QuasmirFixture.h"
#include "ShockParticle.h"
#include "ShockTrail.h"

namespace {
class ShockRingTest : public QuasmirTest
{
  protected:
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
    for (const Vec3& d : quasmirNodes.ringDirections) {
        EXPECT_NEAR(length(d), 0.01f, 1e-7f);
        EXPECT_EQ(d.y, 0.0f);
    }
    EXPECT_TRUE(nearVec3(quasmirNodes.ringDirections[0], {0.01f, 0, 0}));
    EXPECT_TRUE(nearVec3(quasmirNodes.ringDirections[8], {0, 0, 0.01f}));
}

TEST_F(ShockRingTest, FlashGrowsToFifteenInItsFirstThirdThenShrinksAndReleasesTheRing)
{
    BlackHoleFlash* flash = new BlackHoleFlash;
    flash->age = 0.5f - frameStep;
    flash->update();
    EXPECT_FLOAT_EQ(flash->size, 0.5f / 3.0f * 45.0f);
    flash->age = 2.0f;
    float before = flash->size;
    flash->update();
    EXPECT_FLOAT_EQ(flash->size, before * 0.95f);
    EXPECT_EQ(quasmirNodes.shockParticles, nullptr);
    flash->age = 3.0f;
    flash->update();
    EXPECT_EQ(flash->dead, 1);
    std::vector<ShockParticle*> ring = nodesOf<ShockParticle>(quasmirNodes.shockParticles);
    ASSERT_EQ(ring.size(), 32u);
    // The newest is first: the last direction.
    EXPECT_TRUE(nearVec3(ring[0]->velocity, quasmirNodes.ringDirections[31] * 250.0f));
    EXPECT_TRUE(nearVec3(ring[31]->position, quasmirNodes.ringDirections[0]));
}

struct ShockCase
{
    const char* name;
    float distance;
    float size;
    int dead;
    float radius;
};

const ShockCase shockCases[] = {
    {"grows inside 12", 5.0f, 0.16f * 5.0f + 0.8f, 0, 5.0f},
    {"shrinks beyond 12", 20.0f, 0.91f, 0, 20.0f},
    {"dies past 33", 34.0f, 1.0f, 1, 0.0f},
};

TEST_F(ShockRingTest, ShockParticleSizeAndLifeFollowItsDistance)
{
    for (const ShockCase& c : shockCases) {
        quasmirNodes.shockRadius = 0.0f;
        ShockParticle* p = particleAt(c.distance);
        p->update();
        EXPECT_FLOAT_EQ(p->size, c.size) << c.name;
        EXPECT_EQ(p->dead, c.dead) << c.name;
        EXPECT_FLOAT_EQ(quasmirNodes.shockRadius, c.radius) << c.name;
        EXPECT_FLOAT_EQ(p->distance, c.distance) << c.name;
    }
}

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

TEST_F(ShockRingTest, ShockParticleColourFadesByItsFadeFactor)
{
    ShockParticle* p = particleAt(5.0f);
    p->update();
    p->update();
    EXPECT_TRUE(nearVec3(p->colour, Vec3{1.0f, 0.9804f, 0.9608f} * 0.9997f));
    EXPECT_FLOAT_EQ(p->fade, 0.9997f * 0.9997f);
}

TEST_F(ShockRingTest, TrailLiesOnTheRingCircleAndDriftsInwards)
{
    scriptRandom({randHigh, randLow, 8192, randLow, randMiddle});
    ShockParticle* p = particleAt(20.0f);
    p->distance = 20.0f;
    ShockTrail* trail = new ShockTrail(*p);
    float e = 1.0f - 20.0f / 33.0f;
    EXPECT_NEAR(trail->colour.x, 1.0f * e, 1e-5f);
    EXPECT_NEAR(trail->colour.y, 0.3882f * e, 1e-5f);
    // Angle a = pi / 4: the point at 2a = 90 degrees, radius 0.95 * 20.
    EXPECT_TRUE(nearVec3(trail->position, {0, 0, 19.0f}, 0.15f));
    EXPECT_TRUE(nearVec3(trail->velocity, p->velocity * -1.0f));
    EXPECT_FLOAT_EQ(trail->intensity, 1.0f);
}

TEST_F(ShockRingTest, TrailMadeAtTheRingEndIsBlackAndDiesAtItsFirstUpdate)
{
    ShockParticle* p = particleAt(33.0f);
    p->distance = 33.0f;
    ShockTrail* trail = new ShockTrail(*p);
    EXPECT_TRUE(nearVec3(trail->colour, {0, 0, 0}));
    trail->update();
    EXPECT_EQ(trail->dead, 1);
}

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

TEST_F(ShockRingTest, ShockDriverDrawsMovesAndDropsOneTrailPerParticle)
{
    releaseShockRing();
    frameShockParticles(&rasterizer);
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 32u);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 104, 471)");
    EXPECT_EQ(countNodes(quasmirNodes.shockTrails), 32);
    for (ShockParticle* p : nodesOf<ShockParticle>(quasmirNodes.shockParticles))
        EXPECT_NEAR(length(p->position), 0.01f + 2.5f * frameStep, 1e-5f);
}
