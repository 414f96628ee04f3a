#include "MotionBody.h"
#include "FrameTimer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
class MotionBodyTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetFrameTimer();
        frameTimer.frameDelta = 0.5f;
    }
    void TearDown() override { resetFrameTimer(); }
};

struct Attachment : MotionBody
{
    explicit Attachment(bool& deleted) : deleted(deleted) {}
    ~Attachment() override { deleted = true; }
    bool& deleted;
};
} // namespace

TEST_F(MotionBodyTest, MovesByTheOldVelocityThenAccelerates)
{
    MotionBody body;
    body.position = {1, 2, 3};
    body.velocity = {2, 0, -2};
    body.acceleration = {4, 4, 0};
    body.integrate();
    EXPECT_FLOAT_EQ(body.position.x, 2.0f);
    EXPECT_FLOAT_EQ(body.position.y, 2.0f);
    EXPECT_FLOAT_EQ(body.position.z, 2.0f);
    EXPECT_FLOAT_EQ(body.velocity.x, 4.0f);
    EXPECT_FLOAT_EQ(body.velocity.y, 2.0f);
    EXPECT_FLOAT_EQ(body.velocity.z, -2.0f);
}

TEST_F(MotionBodyTest, SpeedIsClampedToMaxSpeedKeepingDirection)
{
    MotionBody body;
    body.velocity = {3, 4, 0};
    body.maxSpeed = 2.5f;
    body.integrate();
    EXPECT_NEAR(std::sqrt(lengthSquared(&body.velocity)), 2.5f, 1e-5f);
    EXPECT_NEAR(body.velocity.x / body.velocity.y, 0.75f, 1e-5f);
}

TEST_F(MotionBodyTest, SteerClearsTheAcceleration)
{
    MotionBody body;
    body.acceleration = {1, 2, 3};
    body.steer();
    EXPECT_EQ(body.acceleration.x, 0.0f);
    EXPECT_EQ(body.acceleration.y, 0.0f);
    EXPECT_EQ(body.acceleration.z, 0.0f);
}

TEST_F(MotionBodyTest, DeletesItsAttachment)
{
    bool deleted = false;
    {
        MotionBody body;
        body.attachment = new Attachment(deleted);
    }
    EXPECT_TRUE(deleted);
}
