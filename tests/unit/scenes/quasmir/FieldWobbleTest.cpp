#include "FieldWobble.h"
#include "FrameTimer.h"
#include "NearlyEqual.h"

#include <gtest/gtest.h>

namespace {
class FieldWobbleTest : public testing::Test
{
  protected:
    void TearDown() override { resetFrameTimer(); }
};

// The upper-left 3 x 3 of a matrix whose last row and column are those of the identity, by rows.
Matrix4 rows3(const float (&r)[9])
{
    return {{r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, 0, 0, 0, 1}};
}

struct MatrixCase
{
    const char* name;
    double sceneTime;
    float rows[9];
};

// a = -0.435 t: [0][0] = cos a, [0][2] = sin a, [2][0] = -sin a, [2][2] = cos a. Four days in,
// a float clock would be a sixtieth of a second off and the turn visibly jumpy.
const MatrixCase turnCases[] = {
    {"at the start", 0.0, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {"after 10 s, a = -4.35", 10.0, {-0.354509f, 0, 0.935053f, 0, 1, 0, -0.935053f, 0, -0.354509f}},
    {"after four days", 345678.9, {0.426001f, 0, -0.904723f, 0, 1, 0, 0.904723f, 0, 0.426001f}},
};

// a = 0.132 sin t about z, b = 0.121 cos 0.897 t about x, the product Rx Rz.
const MatrixCase wobbleCases[] = {
    {"at the start only the pitch, b = 0.121",
     0.0,
     {1, 0, 0, 0, 0.992688f, -0.120705f, 0, 0.120705f, 0.992688f}},
    {"after 10 s, a = -0.0718108 and b = -0.1087014",
     10.0,
     {0.997423f, 0.071749f, 0, -0.071326f, 0.991536f, 0.108487f, 0.007784f, -0.108208f, 0.994098f}},
    {"after four days, a = -0.0046913 and b = 0.0413982",
     345678.9,
     {0.999989f, 0.004691f, 0, -0.004687f, 0.999132f, -0.041386f, -0.000194f, 0.041386f,
      0.999143f}},
};
} // namespace

TEST_F(FieldWobbleTest, FieldTurnsAboutTheVerticalAxisAtMinusPoint435RadiansASecond)
{
    for (const MatrixCase& c : turnCases) {
        frameTimer.sceneTime = c.sceneTime;
        EXPECT_TRUE(nearMatrix(fieldRotation(), rows3(c.rows), 2e-6f)) << c.name;
    }
}

TEST_F(FieldWobbleTest, WobbleRollsAboutZThenPitchesAboutX)
{
    for (const MatrixCase& c : wobbleCases) {
        frameTimer.sceneTime = c.sceneTime;
        EXPECT_TRUE(nearMatrix(wobbleMatrix(), rows3(c.rows), 2e-6f)) << c.name;
    }
}

// A sixtieth of a second four days in still turns the field by 0.435 / 60 radians.
TEST_F(FieldWobbleTest, FieldKeepsTurningSmoothlyAfterDaysOfRunning)
{
    frameTimer.sceneTime = 345678.9;
    Matrix4 before = fieldRotation();
    frameTimer.sceneTime += 1.0 / 60.0;
    Matrix4 after = fieldRotation();
    // a moves by -0.00725: sin a from -0.904723 to -0.907788, cos a from 0.426001 to 0.419431.
    EXPECT_NEAR(after.m[2] - before.m[2], -0.0030647f, 1e-6f);
    EXPECT_NEAR(after.m[0] - before.m[0], -0.0065704f, 1e-6f);
}
