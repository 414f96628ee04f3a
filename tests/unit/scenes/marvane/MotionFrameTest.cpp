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
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    EXPECT_FALSE(frame.ready);
    EXPECT_TRUE(nearVec3(frame.forward, {0, 0, 1}));
    EXPECT_TRUE(nearVec3(frame.up, {0, 1, 0}));
    EXPECT_TRUE(nearVec3(frame.side, {1, 0, 0}));
}

TEST_F(MotionFrameTest, FirstUsableDirectionSetsForwardAlongIt)
{
    Vec3 velocity = {0, 0, -5};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    EXPECT_TRUE(frame.ready);
    EXPECT_TRUE(nearVec3(frame.forward, {0, 0, -1}));
    EXPECT_TRUE(orthonormal(frame));
}

TEST_F(MotionFrameTest, StoppingKeepsTheLastFrame)
{
    Vec3 velocity = {3, 0, 0};
    MotionFrame frame(&velocity);
    updateMotionFrame(&frame);
    const MotionFrame before = frame;
    velocity = {0, 0, 0};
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
    ASSERT_TRUE(nearVec3(up, {1, 0, 0}, 1e-3f)); // (a, 1, b) x forward
    velocity = {0, 1, 0};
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
        velocity = {std::cos(t) * 10.0f, std::sin(3 * t) * 4.0f, std::sin(t) * 10.0f};
        updateMotionFrame(&frame);
        ASSERT_TRUE(orthonormal(frame)) << "step " << i;
        Vec3 direction = velocity;
        float l = std::sqrt(dotOf(direction, direction));
        ASSERT_TRUE(
            nearVec3(frame.forward, {direction.x / l, direction.y / l, direction.z / l}, 1e-4f));
    }
}
