/*
 * Checks the scene random conventions against chosen rand values. unitRandom divides by 32767,
 * signedUnitRandom runs from 1 down to -1, and randomBelow(n) takes the value modulo n, giving 0
 * when n is not positive.
 */
#include "SceneRandom.h"

#include <gtest/gtest.h>

namespace {
int scriptedValue = 0;

// Returns one fixed value, so all three conventions read the same draw.
int scripted()
{
    return scriptedValue;
}

struct RandomCase
{
    int rand;
    float unit;
    float signedUnit;
    int below7;
};

class SceneRandomTest : public testing::TestWithParam<RandomCase>
{
  protected:
    void TearDown() override { setRandomSource(nullptr); }
};
} // namespace

TEST_P(SceneRandomTest, ConventionsFollowTheRandValue)
{
    const RandomCase& c = GetParam();
    scriptedValue = c.rand;
    setRandomSource(scripted);
    EXPECT_FLOAT_EQ(unitRandom(), c.unit);
    EXPECT_FLOAT_EQ(signedUnitRandom(), c.signedUnit);
    EXPECT_EQ(randomBelow(7), c.below7);
}

// 16383 gives 1 - 2 x 16383/32767 = 1/32767 signed, and since 16383 = 7 x 2340 + 3 it gives 3
// below 7.
INSTANTIATE_TEST_SUITE_P(Values, SceneRandomTest,
                         testing::Values(RandomCase{0, 0.0f, 1.0f, 0},
                                         RandomCase{32767, 1.0f, -1.0f, 0},
                                         RandomCase{16383, 16383.0f / 32767, 1.0f / 32767, 3}));

TEST(SceneRandomBelow, NoRangeGivesZeroWithoutDividing)
{
    scriptedValue = 12345;
    setRandomSource(scripted);
    EXPECT_EQ(randomBelow(0), 0);
    EXPECT_EQ(randomBelow(-3), 0);
    EXPECT_EQ(randomBelow(100), 45);
    setRandomSource(nullptr);
}

TEST(SceneRandomDefault, NullSourceRestoresTheLibraryGenerator)
{
    setRandomSource(nullptr);
    srand(42);
    int expected = rand();
    srand(42);
    EXPECT_EQ(sceneRand(), expected);
}
