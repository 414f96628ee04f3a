/*
 * Tests Trailer heads and the TrailerSpark each leaves behind: construction from scripted random
 * draws, where and how fast a spark is born, its hue from scene time, its slowing and the lifetime
 * stages of its flicker and colour. sparkOf makes a Trailer, spawns once and returns the head of
 * the spark list, the spark just made.
 */
#include "Trailer.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "TrailerSpark.h"

namespace {
class TrailerTest : public ElementTest
{
  protected:
    // A Trailer at a chosen place and speed, with its spark of this frame.
    TrailerSpark* sparkOf(Vec3 at, Vec3 speed, float huePhase = 0.0f)
    {
        auto* trailer = new Trailer;
        trailer->position = at;
        trailer->velocity = speed;
        trailer->huePhase = huePhase;
        trailer->spawn();
        return static_cast<TrailerSpark*>(marvaneElements.trailerSparks);
    }
};

Vec3 colourOf(const SceneElement& e)
{
    return {e.colour.r, e.colour.g, e.colour.b};
}
} // namespace

TEST_F(TrailerTest, ConstructorDrawsEachAxisThenTheHuePhase)
{
    // Draws x, y, z, then the hue phase: 0 maps to 400, 32767 to -400 and 16383 to 400 / 32767,
    // about 0.0122.
    scriptRandom({0, 32767, 16383, 32767});
    Trailer t;
    EXPECT_TRUE(nearVec3(t.position, {400, -400, 400.0f / 32767}, 1e-3f));
    EXPECT_FLOAT_EQ(t.huePhase, 32767 * 1.5259255e-4f);
    EXPECT_FLOAT_EQ(t.size, 7.5f);
    EXPECT_FLOAT_EQ(t.maxSpeed, 100.0f);
    EXPECT_FLOAT_EQ(t.flickerFloor, 0.7f);
    EXPECT_EQ(marvaneElements.trailers, &t);
    // t is on the stack, so the trailer list head is cleared before it is destroyed.
    marvaneElements.trailers = nullptr;
}

TEST_F(TrailerTest, SparkIsBornBehindAMovingTrailerAtNinetyPercentOfItsSpeed)
{
    // With the fallback draw 32767 the spark lives 3 s; a draw of 0 gives 2.5 s in a later test.
    scriptRandom({}, 32767);
    TrailerSpark* spark = sparkOf({10, 0, 0}, {40, 0, -20});
    ASSERT_NE(spark, nullptr);
    // Born 0.025 s of velocity behind the trailer, (10 - 40 x 0.025, 0, 0 + 20 x 0.025) = (9, 0,
    // 0.5), at 0.9 of its velocity.
    EXPECT_TRUE(nearVec3(spark->position, {9, 0, 0.5f}));
    EXPECT_TRUE(nearVec3(spark->velocity, {36, 0, -18}));
    EXPECT_FLOAT_EQ(spark->size, 3.2f);
    EXPECT_FLOAT_EQ(spark->maxSpeed, 64.0f);
    EXPECT_NEAR(spark->lifetime, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(spark->flickerStep, 0.1f);
    EXPECT_FLOAT_EQ(spark->flickerFloor, 0.75f);
}

TEST_F(TrailerTest, SparkOfATrailerAtRestStaysOnItsPosition)
{
    TrailerSpark* spark = sparkOf({5, 6, 7}, {0, 0, 0});
    frameTrailerSparks(&rasterizer);
    // A still trailer gives a still spark that the spark walker leaves in place.
    EXPECT_TRUE(nearVec3(spark->position, {5, 6, 7}));
    EXPECT_TRUE(nearVec3(spark->velocity, {0, 0, 0}));
}

// Hue cos(T + 0.25) at saturation 0.5 and value 0.66; a negative cosine c gives the hue 1 + c.
TEST_F(TrailerTest, SparkHueCyclesWithSceneTimeAndWrapsNegativeCosines)
{
    struct HueCase
    {
        double time;
        Vec3 colour;
    };
    const HueCase cases[] = {
        {1.0681161, {0.495f, 0.66f, 0.33f}}, // cos 0.25: sector 1, q = 0.66 (1 - 0.5 x 0.5)
        {2.1688584, {0.495f, 0.66f, 0.33f}}, // cos -0.75: hue 0.25 again
        {1.2206289, {0.66f, 0.528f, 0.33f}}, // cos 0.1: sector 0, t = 0.66 (1 - 0.5 x 0.4)
        {2.4405658, {0.66f, 0.528f, 0.33f}}, // cos -0.9: hue 0.1 again
    };
    // Each case spawns a fresh spark at the new time; earlier sparks stay listed but only the
    // newest is read.
    for (const HueCase& c : cases) {
        frameTimer.sceneTime = c.time;
        TrailerSpark* spark = sparkOf({0, 0, 0}, {0, 0, 0}, 0.25f);
        EXPECT_TRUE(nearVec3(colourOf(*spark), c.colour, 1e-3f)) << "T " << c.time;
    }
}

TEST_F(TrailerTest, SparkSlowsByFivePercentPerFrame)
{
    TrailerSpark* spark = sparkOf({0, 0, 0}, {50, 0, 0});
    frameTrailerSparks(&rasterizer);
    // The spark moves by its velocity before damping: born at -1.25, it advances 45 x frameStep,
    // then its velocity drops to 45 x 0.95.
    EXPECT_TRUE(nearVec3(spark->position, {-1.25f + 45 * frameStep, 0, 0}, 1e-4f));
    EXPECT_TRUE(nearVec3(spark->velocity, {45 * 0.95f, 0, 0}, 1e-3f));
    frameTrailerSparks(&rasterizer);
    EXPECT_TRUE(nearVec3(spark->velocity, {45 * 0.95f * 0.95f, 0, 0}, 1e-3f));
}

TEST_F(TrailerTest, SparkSparklesAfterAQuarterDarkensAfterHalfAndDiesAtTheEnd)
{
    scriptRandom({}, 0); // lifetime 2.5
    TrailerSpark* spark = sparkOf({0, 0, 0}, {0, 0, 0});
    const Vec3 born = colourOf(*spark);
    // 0.6 plus one step is still below 2.5 / 4 = 0.625, so the flicker keeps its birth settings.
    spark->age = 0.6f;
    frameTrailerSparks(&rasterizer);
    EXPECT_FLOAT_EQ(spark->flickerStep, 0.1f);
    spark->age = 0.7f; // past 2.5 / 4 after this frame's step
    frameTrailerSparks(&rasterizer);
    EXPECT_FLOAT_EQ(spark->flickerStep, 0.33f);
    EXPECT_FLOAT_EQ(spark->flickerFloor, 0.25f);
    EXPECT_TRUE(nearVec3(colourOf(*spark), born));
    spark->age = 1.25f;
    frameTrailerSparks(&rasterizer);
    // Past half the lifetime the colour is multiplied by 0.97 each frame.
    EXPECT_TRUE(nearVec3(colourOf(*spark), born * 0.97f));
    spark->age = 2.49f;
    frameTrailerSparks(&rasterizer);
    // One step takes age 2.49 to the lifetime of 2.5, and the dead spark is pruned, emptying the
    // list.
    EXPECT_EQ(marvaneElements.trailerSparks, nullptr);
}

TEST_F(TrailerTest, EveryTrailerLeavesOneSparkPerFrame)
{
    new Trailer;
    new Trailer;
    for (int frame = 1; frame <= 3; ++frame) {
        stepClock();
        frameTrailers(&rasterizer);
        // Sparks outlive the frame, so the count grows by two each frame.
        EXPECT_EQ(countElements(marvaneElements.trailerSparks), 2 * frame);
    }
}
