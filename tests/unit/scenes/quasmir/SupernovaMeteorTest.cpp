/*
 * Checks the supernova, the meteor it leaves behind and that meteor's sparks. Each test builds
 * nodes directly, steps them one frame through update, steer or a frame driver, then reads back
 * sizes, lives, colours, node counts and the quads the test rasterizer recorded. The node lists
 * are shared, so table loops call resetQuasmirNodes first, and scriptRandom fixes the random
 * draws. frameStep is the time one update adds to an age: from 10 + 6 × frameStep = 10.1 in the
 * meteor driver test, it is 1/60 s.
 */
#include "BlackHoleFlash.h"
#include "ChaseCamera.h"
#include "JetParticle.h"
#include "MeteorSpark.h"
#include "NearlyEqual.h"
#include "NovaMeteor.h"
#include "QuasmirFixture.h"
#include "ShockParticle.h"
#include "Star.h"
#include "Supernova.h"

namespace {
class SupernovaMeteorTest : public QuasmirTest
{
  protected:
    // The age is set directly so that one update lands on a chosen time. The node is only
    // allocated here, yet the scene's update and drawing still find it.
    Supernova* novaAt(const Vec3& p, float age)
    {
        Supernova* nova = new Supernova;
        nova->position = p;
        nova->age = age;
        return nova;
    }

    // Life is the value a supernova's end shortens, so each star starts with a known one.
    Star* starAt(const Vec3& p, float life)
    {
        Star* star = new Star;
        star->position = p;
        star->life = life;
        return star;
    }
};
} // namespace

// One row per chosen age. The dead column also equals the number of meteors the nova should have
// left.
struct NovaCase
{
    float age; // after this frame's update
    float size;
    int sparks;
    int dead;
};

// Size 10 age / 8; a spark from 6.4 s on; the end past 8 s.
const NovaCase novaCases[] = {
    {4.0f, 5.0f, 0, 0},     {6.39f, 7.9875f, 0, 0},  {6.41f, 8.0125f, 1, 0},
    {7.99f, 9.9875f, 1, 0}, {8.01f, 10.0125f, 1, 1},
};

TEST_F(SupernovaMeteorTest, SupernovaSwellsOverEightSecondsAndSparksInItsLastFifth)
{
    for (const NovaCase& c : novaCases) {
        // Clears the shared lists so each row counts only its own sparks and meteors.
        resetQuasmirNodes();
        // Starting one frameStep short makes the update land on c.age. At 6.41 s the size is 10 ×
        // 6.41 / 8 = 8.0125 and the phase 0.80125 is past 0.8, so one spark appears. At 6.39 s the
        // phase is 0.79875 and no spark appears.
        Supernova* nova = novaAt({0, 34, 0}, c.age - frameStep);
        nova->update();
        EXPECT_NEAR(nova->size, c.size, 1e-4f) << c.age;
        EXPECT_NEAR(nova->phase, c.age / 8.0f, 1e-5f) << c.age;
        EXPECT_EQ(countNodes(quasmirNodes.jetParticles), c.sparks) << c.age;
        EXPECT_EQ(nova->dead, c.dead) << c.age;
        EXPECT_EQ(countNodes(quasmirNodes.novaMeteors), c.dead) << c.age;
    }
}

TEST_F(SupernovaMeteorTest, SupernovaThrowsOneWhiteSparkAFrameInItsLastFifth)
{
    // With this single scripted draw, the spark is expected white, at the nova's centre, with
    // velocity (5, 5, 5).
    scriptRandom({randLow});
    Supernova* nova = novaAt({0, 34, 0}, 7.0f);
    nova->update();
    std::vector<JetParticle*> sparks = nodesOf<JetParticle>(quasmirNodes.jetParticles);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_TRUE(nearVec3(sparks[0]->colour, {1, 1, 1}));
    EXPECT_TRUE(nearVec3(sparks[0]->position, {0, 34, 0}));
    EXPECT_TRUE(nearVec3(sparks[0]->velocity, {5, 5, 5}));
}

TEST_F(SupernovaMeteorTest, SupernovaEndShortensNearbyLivesAndLeavesAMeteor)
{
    settings().distanceToNeighbours = 5.0f; // reach 30
    // Distances from the nova are 10, 29.9, 32, 40, 0 and 2. The first two lie within the reach of
    // 30 and lose life, and the next two lie outside it. The star on the nova itself keeps its
    // life, and so does the star whose life is only 3.
    Star* nearStar = starAt({0, 10, 0}, 20.0f);
    Star* atTheEdge = starAt({29.9f, 0, 0}, 20.0f);
    Star* beyond = starAt({0, 0, -32}, 20.0f);
    Star* farStar = starAt({0, 40, 0}, 20.0f);
    Star* onTop = starAt({0, 0, 0}, 20.0f);
    Star* alreadyShort = starAt({0, 0, 2}, 3.0f);
    // Age 8 is already the end, so this one update marks the nova dead and leaves one meteor at
    // its position.
    Supernova* nova = novaAt({0, 0, 0}, 8.0f);
    nova->update();
    EXPECT_FLOAT_EQ(nearStar->life, 6.25f);
    EXPECT_NEAR(atTheEdge->life, 8.235025f, 1e-4f);
    EXPECT_FLOAT_EQ(beyond->life, 20.0f);
    EXPECT_FLOAT_EQ(farStar->life, 20.0f);
    EXPECT_FLOAT_EQ(onTop->life, 20.0f);
    EXPECT_FLOAT_EQ(alreadyShort->life, 3.0f);
    EXPECT_EQ(nova->dead, 1);
    ASSERT_NE(quasmirNodes.novaMeteors, nullptr);
    EXPECT_TRUE(nearVec3(quasmirNodes.novaMeteors->position, {0, 0, 0}));
}

TEST_F(SupernovaMeteorTest, SupernovaWithNoNeighbourDistanceReachesNoStar)
{
    // With a neighbour distance of 0 the reach is 0, so even a star one unit away keeps its full
    // life.
    settings().distanceToNeighbours = 0.0f;
    Star* nearStar = starAt({0, 1, 0}, 20.0f);
    novaAt({0, 0, 0}, 8.0f)->update();
    EXPECT_FLOAT_EQ(nearStar->life, 20.0f);
}

// Looking along +z, a square of half-side s spans 2 s across x. The glow and the flash are
// drawn before the supernova grows this frame.
TEST_F(SupernovaMeteorTest, SupernovaGlowsInItsColourThenFlashesWhiteAtARandomLevel)
{
    settings().starSize = 3.0f;
    // This draw sets the flash level, which is expected as 0.25 on each colour channel.
    scriptRandom({randHigh / 4});
    Supernova* nova = novaAt({0, 0, 20}, 1.0f);
    nova->size = 2.0f;
    nova->colour = {1.0f, 0.2f, 0.0f};
    nova->intensity = 0.5f;
    nova->flicker = 0.0f;
    nova->minBrightness = 1.0f;
    frameSupernovae(&rasterizer);
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 2u);
    // The glow is colour × intensity, (1, 0.2, 0) × 0.5 = (0.5, 0.1, 0). Its half-side is the size
    // 2, so it is 4 wide; the flash's half-side is starSize 3, so it is 6 wide.
    const float glow[4] = {0.5f, 0.1f, 0.0f, 1.0f};
    const float flash[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    EXPECT_TRUE(nearFloats(&quads[0]->vertices[0].r, glow, 4, 1e-4f));
    EXPECT_TRUE(nearFloats(&quads[1]->vertices[0].r, flash, 4, 1e-4f));
    EXPECT_NEAR(std::fabs(quads[0]->vertices[1].x - quads[0]->vertices[0].x), 4.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(quads[1]->vertices[1].x - quads[1]->vertices[0].x), 6.0f, 1e-4f);
    // The glow and the flash select different textures, glow first.
    std::vector<const RecordedCall*> textures = callsNamed("selectTexture");
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->describe(), "selectTexture(0, 104, 471)");
    EXPECT_EQ(textures[1]->describe(), "selectTexture(0, 203, 471)");
    EXPECT_TRUE(nearVec3(nova->colour, {1.0f, 0.2f, 0.0f}));
    EXPECT_FLOAT_EQ(nova->intensity, 0.5f);
    // The size follows 10 × age / 8 at the advanced age, and drawing leaves the colour and
    // intensity as they were.
    EXPECT_NEAR(nova->size, (1.0f + frameStep) / 8.0f * 10.0f, 1e-5f);
}

TEST_F(SupernovaMeteorTest, MeteorFliesOutForTwentyFourSecondsThenFallsBack)
{
    // The vector given is the starting position. Up to and including 24 s the acceleration points
    // outward at a tenth of it: (10, -5, 2) / 10 = (1, -0.5, 0.2).
    NovaMeteor* meteor = new NovaMeteor({10, -5, 2});
    for (float age : {0.0f, 24.0f}) {
        meteor->age = age;
        meteor->steer();
        EXPECT_TRUE(nearVec3(meteor->acceleration, {1, -0.5f, 0.2f})) << age;
    }
    // Just past 24 s it points inward at a fiftieth: -(10, -5, 2) / 50 = (-0.2, 0.1, -0.04).
    meteor->age = 24.01f;
    meteor->steer();
    EXPECT_TRUE(nearVec3(meteor->acceleration, {-0.2f, 0.1f, -0.04f}));
}

// For each quasmirMode, the black-hole flashes and shock particles a meteor reaching the centre
// should leave.
struct CentreCase
{
    int mode;
    int flashes;
    int shockParticles;
};

const CentreCase centreCases[] = {{1, 1, 0}, {2, 1, 0}, {0, 0, 32}};

TEST_F(SupernovaMeteorTest, MeteorReachingTheCentreSetsOffAFlashOrAtOnceTheRing)
{
    for (const CentreCase& c : centreCases) {
        resetQuasmirNodes();
        // Rebuilt after each reset, because mode 0 makes its ring of 32 shock particles at once.
        buildRingDirections();
        settings().quasmirMode = c.mode;
        // At 0.49 from the centre the meteor counts as arrived, so one update both ages it and
        // ends it.
        NovaMeteor* meteor = new NovaMeteor({0, 0.49f, 0});
        meteor->update();
        EXPECT_FLOAT_EQ(meteor->age, frameStep);
        EXPECT_EQ(meteor->dead, 1) << c.mode;
        EXPECT_EQ(countNodes(quasmirNodes.blackHoleFlashes), c.flashes) << c.mode;
        EXPECT_EQ(countNodes(quasmirNodes.shockParticles), c.shockParticles) << c.mode;
    }
}

TEST_F(SupernovaMeteorTest, MeteorThatNeverReachesTheCentreDiesAfterItsLifetimeWithoutARing)
{
    NovaMeteor* meteor = new NovaMeteor({0.5f, 0, 0});
    // At 0.5 from the centre the meteor never counts as arrived. The first update takes it to
    // about 239.997 s, still alive. The second takes it to about 240.013 s, past its lifetime, so
    // it dies with no flash and no ring.
    meteor->age = 239.98f;
    meteor->update();
    EXPECT_EQ(meteor->dead, 0);
    meteor->update();
    EXPECT_EQ(meteor->dead, 1);
    EXPECT_EQ(quasmirNodes.blackHoleFlashes, nullptr);
    EXPECT_EQ(quasmirNodes.shockParticles, nullptr);
}

// Each meteor moves, ages, steers by its new age and place, then sheds its sparks there.
TEST_F(SupernovaMeteorTest, FrameNovaMeteorsMovesAgesSteersThenShedsTwoSparksWithoutDrawing)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    meteor->velocity = {6, 0, 0};
    // The new age of about 24.0067 s is past 24, so steering at the new position 10 + 6/60 = 10.1
    // gives -10.1 / 50 = -0.202. The velocity stays (6, 0, 0) this frame.
    meteor->age = 23.99f;
    scriptRandom({randMiddle});
    frameNovaMeteors(&rasterizer);
    // The meteor driver records no rasterizer calls of its own.
    EXPECT_TRUE(rasterizer.calls.empty());
    EXPECT_TRUE(nearVec3(meteor->position, {10.1f, 0, 0}));
    EXPECT_TRUE(nearVec3(meteor->velocity, {6, 0, 0}));
    EXPECT_TRUE(nearVec3(meteor->acceleration, {-0.202f, 0, 0}));
    std::vector<MeteorSpark*> sparks = nodesOf<MeteorSpark>(quasmirNodes.meteorSparks);
    ASSERT_EQ(sparks.size(), 2u);
    for (MeteorSpark* spark : sparks)
        EXPECT_TRUE(nearVec3(spark->position, {10.1f, 0, 0}, 1e-3f));
}

TEST_F(SupernovaMeteorTest, OnlyTheFirstMeteorGetsTheCameraUntilItDies)
{
    // A meteor made while there is no chase camera gets one, and the camera and meteor point at
    // each other.
    NovaMeteor* first = new NovaMeteor({10, 0, 0});
    ASSERT_NE(quasmirNodes.chaseCamera, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, first);
    EXPECT_EQ(first->attachment, quasmirNodes.chaseCamera);
    NovaMeteor* second = new NovaMeteor({20, 0, 0});
    EXPECT_EQ(second->attachment, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, first);
    // Pruning the dead first meteor also removes the camera, and the living second meteor is not
    // given it. Only the next meteor made, the third, gets a new camera.
    first->dead = 1;
    pruneNodeList(&quasmirNodes.novaMeteors);
    EXPECT_EQ(quasmirNodes.chaseCamera, nullptr);
    NovaMeteor* third = new NovaMeteor({30, 0, 0});
    ASSERT_NE(quasmirNodes.chaseCamera, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, third);
}

TEST_F(SupernovaMeteorTest, SparkLeavesTheMeteorInASprayAtHalfItsSpeed)
{
    // At speed 4 along x, the spark gets half of that, 2, plus a spray of 1.2 along x and -1.2
    // along z. It starts 0.01 off the meteor in those same directions.
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    meteor->velocity = {4, 0, 0};
    scriptRandom({randHigh, randHigh, randLow, randHigh, randLow, randMiddle, randHigh});
    const MeteorSpark& spark = *new MeteorSpark(*meteor);
    EXPECT_FLOAT_EQ(spark.size, 0.325f);
    EXPECT_FLOAT_EQ(spark.lifetime, 1.2f);
    EXPECT_TRUE(nearVec3(spark.colour, {0.9999f, 0.7f, 0.5f}));
    EXPECT_TRUE(nearVec3(spark.position, {10.01f, 0, -0.01f}, 1e-5f));
    EXPECT_TRUE(nearVec3(spark.velocity, {1.2f + 2.0f, 0, -1.2f}, 1e-2f));
}

// Each row starts a spark one frame short of its age and checks its colour and death after one
// update.
struct SparkFadeCase
{
    const char* name;
    Vec3 colour;
    float age; // after this frame's update
    Vec3 faded;
    int dead;
};

// Blue by 0.9 and green by 0.95 a frame; once blue is below 5/255, green by 0.9 and red by
// 0.95 as well; dead past the lifetime (1.15) or with red below 5/255.
const SparkFadeCase sparkFadeCases[] = {
    {"yellow fades", {0.9999f, 0.75f, 0.4f}, 0.5f, {0.9999f, 0.7125f, 0.36f}, 0},
    {"without blue it reddens", {0.9999f, 0.75f, 0.02f}, 0.5f, {0.949905f, 0.64125f, 0.018f}, 0},
    {"its red gone", {0.02f, 0.1f, 0.01f}, 0.5f, {0.019f, 0.0855f, 0.009f}, 1},
    {"past its lifetime", {0.9999f, 0.75f, 0.4f}, 1.16f, {0.9999f, 0.7125f, 0.36f}, 1},
    {"at its lifetime", {0.9999f, 0.75f, 0.4f}, 1.14f, {0.9999f, 0.7125f, 0.36f}, 0},
};

TEST_F(SupernovaMeteorTest, SparkFadesBlueThenGreenAndRedAndDies)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    // Rows share the node lists without a reset, but each checks only its own spark. In the second
    // row, blue fades from 0.02 to 0.018, below 5/255 ≈ 0.0196, in that same update. So green
    // takes both factors, 0.75 × 0.95 × 0.9 = 0.64125. In the third row red ends at 0.019, below
    // 5/255, and the spark dies.
    for (const SparkFadeCase& c : sparkFadeCases) {
        MeteorSpark* spark = new MeteorSpark(*meteor);
        // A lifetime of 1.15 lies between the 1.14 and 1.16 rows, so only the 1.16 row dies of
        // age.
        spark->lifetime = 1.15f;
        spark->colour = c.colour;
        spark->age = c.age - frameStep;
        spark->update();
        EXPECT_NEAR(spark->age, c.age, 1e-5f) << c.name;
        EXPECT_TRUE(nearVec3(spark->colour, c.faded)) << c.name;
        EXPECT_EQ(spark->dead, c.dead) << c.name;
    }
}

TEST_F(SupernovaMeteorTest, SparkDriverDrawsThenMovesAtMostThirtyFiveUnitsASecond)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    MeteorSpark* spark = new MeteorSpark(*meteor);
    // The quad is drawn centred at y = 0 before the spark moves. The spark then moves by its old
    // velocity, 120 × 1/60 = 2, and only afterwards is its velocity cut to 35.
    spark->position = {0, 0, 20};
    spark->velocity = {0, 120, 0};
    spark->flicker = 0.0f;
    frameMeteorSparks(&rasterizer);
    EXPECT_EQ(callsNamed("selectTexture")[0]->describe(), "selectTexture(0, 201, 471)");
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR((quads[0]->vertices[0].y + quads[0]->vertices[2].y) / 2.0f, 0.0f, 1e-5f);
    EXPECT_TRUE(nearVec3(spark->position, {0, 2, 20}));
    EXPECT_TRUE(nearVec3(spark->velocity, {0, 35, 0}, 1e-4f));
    EXPECT_NEAR(spark->age, frameStep, 1e-6f);
}

TEST_F(SupernovaMeteorTest, SparkTurnsRedThenDiesWhenItsRedHasFaded)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    MeteorSpark* spark = new MeteorSpark(*meteor);
    // With no frame time the age never advances, so only the fading red can end the spark. The
    // 1000-frame cap stops the loop if it never does.
    frameTimer.frameDelta = 0.0f;
    int frames = 0;
    while (!spark->dead && frames < 1000) {
        spark->update();
        ++frames;
    }
    EXPECT_LT(spark->colour.x, 5.0f / 255.0f);
    EXPECT_LT(spark->colour.z, 5.0f / 255.0f);
    EXPECT_LT(frames, 1000);
}
