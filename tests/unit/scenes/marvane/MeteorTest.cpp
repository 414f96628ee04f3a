#include "Meteor.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "MarvaneElements.h"
#include "MeteorEmber.h"
#include "NearlyEqual.h"
#include "Worm.h"

namespace {
using MeteorTest = ElementTest;

// Frames until the ember list is empty again, at most `limit`.
int framesUntilEmbersDie(RecordingRasterizer& rasterizer, int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        frameMeteorEmbers(&rasterizer);
        if (!marvaneElements.meteorEmbers)
            return frame;
    }
    return limit + 1;
}
} // namespace

TEST_F(MeteorTest, EachMeteorThrowsThreeEmbersFromItsPositionEveryFrame)
{
    auto* meteor = new Meteor;
    meteor->position = {1, 2, 3};
    meteor->spawn();
    std::vector<SceneElement*> embers = listed(marvaneElements.meteorEmbers);
    ASSERT_EQ(embers.size(), 3u);
    for (SceneElement* e : embers)
        EXPECT_TRUE(nearVec3(e->position, {1, 2, 3}));
}

TEST_F(MeteorTest, EmberStartsPaleYellowWithItsThrowAddedToTheMeteorSpeed)
{
    auto* meteor = new Meteor;
    meteor->velocity = {10, 0, 0};
    // Throw (4, -4, 0), size 0.55 + 0.55, green 0.7 + 0.1, blue 0.3 + 0.2.
    scriptRandom({0, 32767, 16383, 32767, 32767, 32767});
    MeteorEmber ember(*meteor);
    EXPECT_TRUE(nearVec3(ember.velocity, {13, -4, 4.0f / 32767}, 1e-3f));
    EXPECT_NEAR(ember.size, 1.1f, 1e-4f);
    EXPECT_TRUE(
        nearVec3({ember.colour.r, ember.colour.g, ember.colour.b}, {0.9999f, 0.8f, 0.5f}, 1e-4f));
    EXPECT_FLOAT_EQ(ember.maxSpeed, 50.0f);
    marvaneElements.meteorEmbers = ember.next;
}

TEST_F(MeteorTest, EmberThrowIsLimitedToFiftyUnitsPerSecond)
{
    auto* meteor = new Meteor;
    meteor->velocity = {0, 100, 0};
    MeteorEmber ember(*meteor);
    EXPECT_NEAR(length(ember.velocity), 50.0f, 1e-3f);
    marvaneElements.meteorEmbers = ember.next;
}

TEST_F(MeteorTest, EmberCoolsThenDiesAfterAboutSeventyFrames)
{
    auto* meteor = new Meteor;
    meteor->spawn();
    auto* ember = static_cast<MeteorEmber*>(marvaneElements.meteorEmbers);
    const float blue = ember->colour.b;
    frameMeteorEmbers(&rasterizer);
    EXPECT_FLOAT_EQ(ember->colour.b, blue * 0.9f);
    EXPECT_FLOAT_EQ(ember->colour.r, 0.9999f);
    int frames = 1 + framesUntilEmbersDie(rasterizer, 200);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 80);
}

TEST_F(MeteorTest, EmberWithoutBlueLosesRedAndGreenAndDiesBelowOneSeventeenth)
{
    auto* meteor = new Meteor;
    meteor->spawn();
    std::vector<SceneElement*> embers = listed(marvaneElements.meteorEmbers);
    auto* ember = static_cast<MeteorEmber*>(embers[0]);
    ember->colour = {0.06f, 0.5f, 0.001f};
    ember->update();
    EXPECT_NEAR(ember->colour.r, 0.054f, 1e-6f);
    EXPECT_TRUE(ember->dead);
    ember->colour = {0.5f, 0.5f, 0.01f};
    ember->dead = false;
    ember->update();
    EXPECT_FLOAT_EQ(ember->colour.r, 0.5f);
    EXPECT_FALSE(ember->dead);
}

TEST_F(MeteorTest, MeteorTwoUnitsFromAWormIsPulledWithAThirdOfFourThousand)
{
    auto* meteor = new Meteor;
    auto* worm = new Worm;
    meteor->position = {0, 0, 0};
    worm->position = {0, 2, 0};
    meteor->steer();
    EXPECT_TRUE(nearVec3(meteor->acceleration, {0, 4000.0f / 3.0f, 0}, 1e-2f));
}
