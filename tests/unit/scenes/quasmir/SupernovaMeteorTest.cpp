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
    Supernova* novaAt(const Vec3& p, float age)
    {
        Supernova* nova = new Supernova;
        nova->position = p;
        nova->age = age;
        return nova;
    }

    Star* starAt(const Vec3& p, float life)
    {
        Star* star = new Star;
        star->position = p;
        star->life = life;
        return star;
    }
};
} // namespace

TEST_F(SupernovaMeteorTest, SupernovaSwellsOverEightSecondsWithoutSparksAtFirst)
{
    Supernova* nova = novaAt({0, 34, 0}, 4.0f - frameStep);
    nova->update();
    EXPECT_FLOAT_EQ(nova->size, 5.0f);
    EXPECT_EQ(quasmirNodes.jetParticles, nullptr);
    EXPECT_EQ(nova->dead, 0);
}

TEST_F(SupernovaMeteorTest, SupernovaThrowsOneWhiteSparkAFrameInItsLastFifth)
{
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
    Star* nearStar = starAt({0, 10, 0}, 20.0f);
    Star* farStar = starAt({0, 40, 0}, 20.0f);
    Star* onTop = starAt({0, 0, 0}, 20.0f);
    Star* alreadyShort = starAt({0, 0, 2}, 3.0f);
    Supernova* nova = novaAt({0, 0, 0}, 8.0f);
    nova->update();
    EXPECT_FLOAT_EQ(nearStar->life, 6.0f + 0.0025f * 100.0f);
    EXPECT_FLOAT_EQ(farStar->life, 20.0f);
    EXPECT_FLOAT_EQ(onTop->life, 20.0f);
    EXPECT_FLOAT_EQ(alreadyShort->life, 3.0f);
    EXPECT_EQ(nova->dead, 1);
    ASSERT_NE(quasmirNodes.novaMeteors, nullptr);
    EXPECT_TRUE(nearVec3(quasmirNodes.novaMeteors->position, {0, 0, 0}));
}

TEST_F(SupernovaMeteorTest, SupernovaWithNoNeighbourDistanceReachesNoStar)
{
    settings().distanceToNeighbours = 0.0f;
    Star* nearStar = starAt({0, 1, 0}, 20.0f);
    novaAt({0, 0, 0}, 8.0f)->update();
    EXPECT_FLOAT_EQ(nearStar->life, 20.0f);
}

TEST_F(SupernovaMeteorTest, SupernovaFlashIsWhiteAtARandomLevelAndHalfTheStarSize)
{
    scriptRandom({randHigh / 4});
    Supernova* nova = novaAt({0, 0, 20}, 1.0f);
    nova->size = 2.0f;
    nova->colour = {1.0f, 0.2f, 0.0f};
    nova->flicker = 0.0f;
    frameSupernovae(&rasterizer);
    std::vector<const RecordedCall*> quads = callsNamed("drawTexturedQuad");
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[1]->vertices[0].g, 0.25f, 1e-4f);
    EXPECT_NEAR(quads[1]->vertices[0].r, 0.25f, 1e-4f);
    EXPECT_EQ(callsNamed("selectTexture")[1]->describe(), "selectTexture(0, 203, 471)");
    EXPECT_TRUE(nearVec3(nova->colour, {1.0f, 0.2f, 0.0f}));
}

TEST_F(SupernovaMeteorTest, MeteorFliesOutForTwentyFourSecondsThenFallsBack)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    meteor->steer();
    EXPECT_TRUE(nearVec3(meteor->acceleration, {1, 0, 0}));
    meteor->age = 24.1f;
    meteor->steer();
    EXPECT_TRUE(nearVec3(meteor->acceleration, {-0.2f, 0, 0}));
}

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
        buildRingDirections();
        settings().quasmirMode = c.mode;
        NovaMeteor* meteor = new NovaMeteor({0.3f, 0, 0});
        meteor->update();
        EXPECT_EQ(meteor->dead, 1) << c.mode;
        EXPECT_EQ(countNodes(quasmirNodes.blackHoleFlashes), c.flashes) << c.mode;
        EXPECT_EQ(countNodes(quasmirNodes.shockParticles), c.shockParticles) << c.mode;
    }
}

TEST_F(SupernovaMeteorTest, MeteorThatNeverReachesTheCentreDiesAfterItsLifetimeWithoutARing)
{
    NovaMeteor* meteor = new NovaMeteor({40, 0, 0});
    meteor->age = 240.0f;
    meteor->update();
    EXPECT_EQ(meteor->dead, 1);
    EXPECT_EQ(quasmirNodes.blackHoleFlashes, nullptr);
    EXPECT_EQ(quasmirNodes.shockParticles, nullptr);
}

TEST_F(SupernovaMeteorTest, FrameNovaMeteorsMovesTheMeteorAndShedsTwoSparksWithoutDrawing)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    meteor->velocity = {6, 0, 0};
    frameNovaMeteors(&rasterizer);
    EXPECT_TRUE(rasterizer.calls.empty());
    EXPECT_TRUE(nearVec3(meteor->position, {10.1f, 0, 0}));
    EXPECT_EQ(countNodes(quasmirNodes.meteorSparks), 2);
}

TEST_F(SupernovaMeteorTest, OnlyTheFirstMeteorGetsTheCameraUntilItDies)
{
    NovaMeteor* first = new NovaMeteor({10, 0, 0});
    ASSERT_NE(quasmirNodes.chaseCamera, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, first);
    EXPECT_EQ(first->attachment, quasmirNodes.chaseCamera);
    NovaMeteor* second = new NovaMeteor({20, 0, 0});
    EXPECT_EQ(second->attachment, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, first);
    first->dead = 1;
    pruneNodeList(&quasmirNodes.novaMeteors);
    EXPECT_EQ(quasmirNodes.chaseCamera, nullptr);
    NovaMeteor* third = new NovaMeteor({30, 0, 0});
    ASSERT_NE(quasmirNodes.chaseCamera, nullptr);
    EXPECT_EQ(quasmirNodes.chaseCamera->target, third);
}

TEST_F(SupernovaMeteorTest, SparkLeavesTheMeteorInASprayAtHalfItsSpeed)
{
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

TEST_F(SupernovaMeteorTest, SparkTurnsRedThenDiesWhenItsRedHasFaded)
{
    NovaMeteor* meteor = new NovaMeteor({10, 0, 0});
    MeteorSpark* spark = new MeteorSpark(*meteor);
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
