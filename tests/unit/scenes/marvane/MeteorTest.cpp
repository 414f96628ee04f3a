/*
 * Covers how a Meteor spawns MeteorEmbers and how each ember is set up, cools and dies. spawn
 * links three embers, at the meteor's position, onto marvaneElements.meteorEmbers. The ember
 * constructor builds velocity, size and colour from random draws scripted by the tests. update and
 * frameMeteorEmbers then step the embers and unlink dead ones. In these draws 0 counts as +1 and
 * 32767 as −1 of a signed unit random.
 */
#include "Meteor.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "MarvaneElements.h"
#include "MeteorEmber.h"
#include "NearlyEqual.h"

namespace {
using MeteorTest = ElementTest;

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
    // The z throw comes from the draw 16383: 4 × (1 − 2 × 16383 / 32767) = 4/32767, one step off
    // zero.
    EXPECT_TRUE(nearVec3(ember.velocity, {13, -4, 4.0f / 32767}, 1e-3f));
    EXPECT_NEAR(ember.size, 1.1f, 1e-4f);
    EXPECT_TRUE(
        nearVec3({ember.colour.r, ember.colour.g, ember.colour.b}, {0.9999f, 0.8f, 0.5f}, 1e-4f));
    EXPECT_FLOAT_EQ(ember.maxSpeed, 50.0f);
    EXPECT_FLOAT_EQ(ember.flickerStep, 0.3f);
    EXPECT_FLOAT_EQ(ember.flickerFloor, 0.5f);
    // Constructing the ember linked it in at the list head, so the head is moved past it before
    // the stack object goes away.
    marvaneElements.meteorEmbers = ember.next;
}

TEST_F(MeteorTest, EmberThrowIsLimitedToFiftyUnitsPerSecond)
{
    auto* meteor = new Meteor;
    meteor->velocity = {0, 100, 0};
    MeteorEmber ember(*meteor);
    // A meteor moving at 100 still yields an ember no faster than its maxSpeed of 50.
    EXPECT_NEAR(length(ember.velocity), 50.0f, 1e-3f);
    marvaneElements.meteorEmbers = ember.next;
}

// Blue 0.3 + 0.1 falls by 10 % a frame below 1/255 in frame 44 (0.4 x 0.9^44 = 0.0039); from
// then on red falls from 0.9999 by 10 % a frame below 1/17 in frame 70 (0.9999 x 0.9^27 = 0.058).
TEST_F(MeteorTest, EmberMovesCoolsAndDiesInFrameSeventy)
{
    auto* meteor = new Meteor;
    meteor->position = {0, 0, 0};
    meteor->velocity = {0, 0, 0};
    scriptRandom({16383, 16383, 16383, 0, 16383, 16383}); // no throw, size 0.55, blue 0.4
    meteor->spawn();
    auto* ember = static_cast<MeteorEmber*>(listed(marvaneElements.meteorEmbers).back());
    // A speed of 6 over one frame step gives 0.1, so the step here is 1/60 s.
    ember->velocity = {6, 0, 0};
    frameMeteorEmbers(&rasterizer);
    EXPECT_TRUE(nearVec3(ember->position, {0.1f, 0, 0}, 1e-4f));
    EXPECT_NEAR(ember->colour.b, 0.4f * 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(ember->colour.r, 0.9999f);
    // Age grows by one frame step per frame.
    EXPECT_FLOAT_EQ(ember->age, frameStep);
    int frame = 1;
    int lastWithRed = 0;
    // The bound of 200 frames ends the loop even if the ember never dies.
    while (marvaneElements.meteorEmbers && frame < 200) {
        // Red stays at its start value only while blue is still above 1/255.
        if (ember->colour.r == 0.9999f)
            lastWithRed = frame;
        frameMeteorEmbers(&rasterizer);
        ++frame;
    }
    EXPECT_EQ(lastWithRed, 43);
    EXPECT_EQ(frame, 70);
}

// Green changes by 0.95 + 0.02 x signed unit random each frame.
TEST_F(MeteorTest, EmberGreenFlickersAroundFivePercentLessPerFrame)
{
    auto* meteor = new Meteor;
    meteor->spawn();
    auto* ember = static_cast<MeteorEmber*>(marvaneElements.meteorEmbers);
    // Draw 0 gives 0.95 + 0.02 = 0.97 and draw 32767 gives 0.95 − 0.02 = 0.93. Blue meanwhile
    // falls by 10 %, and red stays fixed because blue is above 1/255.
    const int draws[] = {0, 32767};
    const float factors[] = {0.97f, 0.93f};
    for (int i = 0; i < 2; ++i) {
        ember->colour = {0.9f, 0.5f, 0.2f};
        scriptRandom({draws[i]});
        ember->update();
        EXPECT_NEAR(ember->colour.g, 0.5f * factors[i], 1e-6f);
        EXPECT_NEAR(ember->colour.b, 0.18f, 1e-6f);
        EXPECT_FLOAT_EQ(ember->colour.r, 0.9f);
    }
}

TEST_F(MeteorTest, EmberWithoutBlueLosesRedAndGreenAndDiesBelowOneSeventeenth)
{
    auto* meteor = new Meteor;
    meteor->spawn();
    std::vector<SceneElement*> embers = listed(marvaneElements.meteorEmbers);
    auto* ember = static_cast<MeteorEmber*>(embers[0]);
    ember->colour = {0.06f, 0.5f, 0.001f};
    // Blue 0.001 is below 1/255, so red falls 10 % to 0.054, which is under 1/17 (0.0588), and the
    // ember dies in this update.
    scriptRandom({0}); // green x 0.97
    ember->update();
    EXPECT_NEAR(ember->colour.r, 0.054f, 1e-6f);
    EXPECT_NEAR(ember->colour.g, 0.5f * 0.97f * 0.9f, 1e-6f);
    EXPECT_TRUE(ember->dead);
    // With blue 0.01 above 1/255, red is held and the ember lives.
    ember->colour = {0.5f, 0.5f, 0.01f};
    ember->dead = false;
    ember->update();
    EXPECT_FLOAT_EQ(ember->colour.r, 0.5f);
    EXPECT_FALSE(ember->dead);
}
