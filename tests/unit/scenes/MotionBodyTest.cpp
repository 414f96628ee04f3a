/*
 * Checks MotionBody's integration step, its defaults, steer and the deletion of its attachment,
 * with the shared frame timer pinned so each integrate call sees a step of 0.5 s. Each case sets a
 * fresh body's fields directly, calls integrate once and compares position and velocity with
 * hand-worked values. The fixture resets the timer before and after every test so no test leaks
 * its frame delta into another.
 */
#include "MotionBody.h"
#include "FrameTimer.h"
#include "NearlyEqual.h"

#include <gtest/gtest.h>

namespace {
class MotionBodyTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetFrameTimer();
        // Every expected value below is worked for this step, e.g. the free case moves (1, 2, 3)
        // by 0.5 × (2, 0, -2) to (2, 2, 2) and raises the velocity by 0.5 × (4, 4, 0) to (4, 2,
        // -2).
        frameTimer.frameDelta = 0.5f;
    }
    void TearDown() override { resetFrameTimer(); }
};

// Sets the flag it was given from its destructor, so a test can see whether the owning body
// deleted what its attachment pointed to.
struct Attachment : MotionBody
{
    explicit Attachment(bool& deleted) : deleted(deleted) {}
    ~Attachment() override { deleted = true; }
    bool& deleted;
};
} // namespace

TEST_F(MotionBodyTest, IntegrateMovesByTheOldVelocityThenAcceleratesThenLimitsTheSpeed)
{
    struct IntegrateCase
    {
        const char* what;
        Vec3 position, velocity, acceleration;
        // 1e8 in the free case equals a new body's default limit, so only the other rows reach
        // their limit.
        float maxSpeed;
        Vec3 newPosition, newVelocity;
    };
    // dt = 0.5 s throughout.
    const IntegrateCase cases[] = {
        {"free", {1, 2, 3}, {2, 0, -2}, {4, 4, 0}, 1e8f, {2, 2, 2}, {4, 2, -2}},
        {"limited", {0, 0, 0}, {3, 4, 0}, {0, 0, 0}, 2.5f, {1.5f, 2, 0}, {1.5f, 2, 0}},
        // The limit 4 applies to the accelerated speed 5, not the old speed 3.
        {"limited after accelerating",
         {0, 0, 0},
         {0, 3, 0},
         {8, 0, 0},
         4.0f,
         {0, 1.5f, 0},
         {3.2f, 2.4f, 0}},
        {"at the limit", {0, 0, 0}, {0, 0, 3}, {0, 0, 0}, 3.0f, {0, 0, 1.5f}, {0, 0, 3}},
    };
    // Worked case "limited after accelerating": the position uses the old velocity, (0, 3, 0) ×
    // 0.5 = (0, 1.5, 0); the velocity becomes (4, 3, 0) of speed 5, scaled by 4/5 to (3.2, 2.4,
    // 0).
    for (const IntegrateCase& c : cases) {
        MotionBody body;
        body.position = c.position;
        body.velocity = c.velocity;
        body.acceleration = c.acceleration;
        body.maxSpeed = c.maxSpeed;
        body.integrate();
        EXPECT_TRUE(nearVec3(body.position, c.newPosition)) << c.what;
        EXPECT_TRUE(nearVec3(body.velocity, c.newVelocity)) << c.what;
    }
}

TEST_F(MotionBodyTest, NewBodyRestsWithoutAPracticalSpeedLimit)
{
    MotionBody body;
    EXPECT_TRUE(nearVec3(body.position, {0, 0, 0}));
    EXPECT_TRUE(nearVec3(body.velocity, {0, 0, 0}));
    EXPECT_TRUE(nearVec3(body.acceleration, {0, 0, 0}));
    EXPECT_FLOAT_EQ(body.maxSpeed, 1e8f);
    EXPECT_EQ(body.attachment, nullptr);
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
        // The body ends at the closing brace with the raw pointer still set; deleted only turns
        // true if its destructor deletes the attachment.
        body.attachment = new Attachment(deleted);
    }
    EXPECT_TRUE(deleted);
}
