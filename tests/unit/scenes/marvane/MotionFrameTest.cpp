/*
 * Tests MotionFrame, which keeps forward, up and side axes that follow the velocity it points to.
 * updateMotionFrame normalises the velocity into forward and leaves everything as it is for a zero
 * velocity. On the first nonzero velocity it builds up as (a, 1, b) × forward, with small random
 * tilts a and b, and sets ready. After that it turns up by the smallest rotation taking the
 * previous forward to the new one, and side is forward × up. orthonormal checks all nine dot
 * products against the identity within 1e-4.
 */
#include "MotionFrame.h"
#include "ElementTestFixture.h"
#include "NearlyEqual.h"

#include <cmath>

namespace {
float dotOf(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

testing::AssertionResult orthonormal(const MotionFrame& f)
{
    const Vec3* axes[3] = {&f.forward, &f.up, &f.side};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float expected = i == j ? 1.0f : 0.0f;
            if (std::fabs(dotOf(*axes[i], *axes[j]) - expected) > 1e-4f)
                return testing::AssertionFailure() << "axes " << i << " and " << j;
        }
    }
    return testing::AssertionSuccess();
}

using MotionFrameTest = ElementTest;
} // namespace

TEST_F(MotionFrameTest, ZeroDirectionLeavesTheFrameUnsetAndUnchanged)
{
    Vec3 velocity = {0, 0, 0};
    // The frame holds a pointer to velocity, so the tests steer it by assigning to the variable
    // and then calling updateMotionFrame.
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    // With no direction yet, ready stays false and the axes keep their start values.
    EXPECT_FALSE(frame.ready);
    EXPECT_TRUE(nearVec3(frame.forward, {0, 0, 1}));
    EXPECT_TRUE(nearVec3(frame.up, {0, 1, 0}));
    EXPECT_TRUE(nearVec3(frame.side, {1, 0, 0}));
}

// forward (0.6, 0, 0.8); tilts a = 0.1, b = -0.1: up = (a, 1, b) x forward = (0.8, -0.14, -0.6)
// over its length 1.0097524; side = forward x up.
TEST_F(MotionFrameTest, FirstUpIsTheTiltedVerticalCrossedWithForward)
{
    scriptRandom({0, 32767});
    Vec3 velocity = {3, 0, 4};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    EXPECT_TRUE(nearVec3(frame.forward, {0.6f, 0, 0.8f}));
    EXPECT_TRUE(nearVec3(frame.up, {0.7922734f, -0.1386478f, -0.5942050f}));
    EXPECT_TRUE(nearVec3(frame.side, {0.1109183f, 0.9903417f, -0.0831887f}));
}

// From forward (0, 0, 1) with up (1, 0, 0) to (1, 1, sqrt 2) / 2: a turn of 45 degrees about
// (-1, 1, 0) / sqrt 2 takes up to (1/2 + r, r - 1/2, -1/2) with r = sqrt 2 / 4.
TEST_F(MotionFrameTest, TurnRotatesUpByTheSmallestRotation)
{
    // Draws of 16383 give tilts of only 1/32767 each, not zero, which is why these checks allow
    // 1e-4.
    scriptRandom({16383, 16383}); // no tilt
    Vec3 velocity = {0, 0, 2};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    ASSERT_TRUE(nearVec3(frame.up, {1, 0, 0}, 1e-4f));
    ASSERT_TRUE(nearVec3(frame.side, {0, 1, 0}, 1e-4f));
    // Only the direction counts, so this need not be a unit vector.
    velocity = {1, 1, 1.4142136f};
    updateMotionFrame(&frame);
    // previous keeps the forward from before the turn.
    EXPECT_TRUE(nearVec3(frame.previous, {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(nearVec3(frame.forward, {0.5f, 0.5f, 0.7071068f}, 1e-4f));
    EXPECT_TRUE(nearVec3(frame.up, {0.8535534f, -0.1464466f, -0.5f}, 1e-4f));
    EXPECT_TRUE(nearVec3(frame.side, {-0.1464466f, 0.8535534f, -0.5f}, 1e-4f));
}

// Straight back there is no axis to turn about: up stays and side flips with forward.
TEST_F(MotionFrameTest, ReversingKeepsUpAndFlipsSide)
{
    scriptRandom({16383, 16383});
    Vec3 velocity = {0, 0, 2};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    // Forward and previous are opposite, so their cross product is zero and gives no axis.
    velocity = {0, 0, -7};
    updateMotionFrame(&frame);
    EXPECT_TRUE(nearVec3(frame.forward, {0, 0, -1}, 1e-4f));
    EXPECT_TRUE(nearVec3(frame.up, {1, 0, 0}, 1e-4f));
    EXPECT_TRUE(nearVec3(frame.side, {0, -1, 0}, 1e-4f));
}

TEST_F(MotionFrameTest, StoppingKeepsTheLastFrame)
{
    Vec3 velocity = {3, 0, 0};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    const MotionFrame before = frame;
    velocity = {0, 0, 0};
    // A zero velocity after motion keeps the last frame whole; forward is not reset.
    updateMotionFrame(&frame);
    EXPECT_TRUE(nearVec3(frame.forward, before.forward));
    EXPECT_TRUE(nearVec3(frame.up, before.up));
    EXPECT_TRUE(nearVec3(frame.side, before.side));
}

TEST_F(MotionFrameTest, TurningAboutUpLeavesUpInPlace)
{
    scriptRandom({16383, 16383});
    Vec3 velocity = {0, 0, 1};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    const Vec3 up = frame.up;
    // A tolerance of 1e-3 is used because the 16383 draws leave a tiny tilt.
    ASSERT_TRUE(nearVec3(up, {1, 0, 0}, 1e-3f)); // (a, 1, b) x forward
    velocity = {0, 1, 0};
    // The turn from +z to +y is about the x axis, along which up lies, so the rotation leaves up
    // where it was.
    updateMotionFrame(&frame);
    EXPECT_TRUE(nearVec3(frame.forward, {0, 1, 0}));
    EXPECT_TRUE(nearVec3(frame.up, up, 1e-3f));
}

TEST_F(MotionFrameTest, StaysOrthonormalAlongAWanderingVelocity)
{
    scriptRandom({}, 0);
    Vec3 velocity = {1, 0, 0};
    MotionFrame frame(&velocity);
    for (int i = 0; i < 500; ++i) {
        float t = static_cast<float>(i) * 0.05f;
        // The x and z parts alone have length 10, so the velocity is never zero and the division
        // by l below never meets zero.
        velocity = {std::cos(t) * 10.0f, std::sin(3 * t) * 4.0f, std::sin(t) * 10.0f};
        updateMotionFrame(&frame);
        ASSERT_TRUE(orthonormal(frame)) << "step " << i;
        Vec3 direction = velocity;
        float l = std::sqrt(dotOf(direction, direction));
        ASSERT_TRUE(
            nearVec3(frame.forward, {direction.x / l, direction.y / l, direction.z / l}, 1e-4f));
    }
}
