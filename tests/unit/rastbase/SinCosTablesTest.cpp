#include "SinCosTables.h"
#include "RastbaseState.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr float twoPi = 2.0f * 3.1415927f;
constexpr double step = 2.0 * 3.14159265358979323846 / 1023.0;

class SinCosTablesTest : public testing::Test
{
  protected:
    void SetUp() override { buildSinCosTables(); }
    void TearDown() override { resetRastbaseState(); }
};

struct LookUpCase
{
    float angle;
    int index;
};

// Index = truncate(|angle| x 1023 / 2 pi) masked to 10 bits.
const LookUpCase lookUpCases[] = {
    {0.0f, 0},
    {static_cast<float>(step * 1.5), 1},
    {static_cast<float>(-step * 1.5), 1},    // the absolute value is looked up
    {twoPi * 0.25f, 255},                    // a quarter turn: 255.75 truncated
    {twoPi * 1.0005f, 1023},                 // just past a full turn is the closing entry
    {twoPi * 1025.0f / 1023.0f + 0.001f, 1}, // 1025 steps wraps through the mask to 1
};
} // namespace

TEST_F(SinCosTablesTest, EntriesStepByTwoPiOver1023AndTheLastClosesTheCircle)
{
    for (int i : {0, 1, 256, 511, 1022, 1023}) {
        EXPECT_NEAR(cosTable[i], std::cos(i * step), 1e-6) << i;
        EXPECT_NEAR(sinTable[i], std::sin(i * step), 1e-6) << i;
    }
    EXPECT_NEAR(cosTable[1023], 1.0f, 1e-6);
    EXPECT_NEAR(sinTable[1023], 0.0f, 1e-6);
}

TEST_F(SinCosTablesTest, LookUpTruncatesTheAbsoluteAngleAndMasksTheIndex)
{
    for (const LookUpCase& c : lookUpCases) {
        EXPECT_EQ(tableCos(c.angle), cosTable[c.index]) << c.angle;
        EXPECT_EQ(tableSin(c.angle), sinTable[c.index]) << c.angle;
    }
}

TEST_F(SinCosTablesTest, ResetEmptiesTheTables)
{
    resetRastbaseState();
    EXPECT_EQ(cosTable[0], 0.0f);
    EXPECT_EQ(sinTable[256], 0.0f);
}
