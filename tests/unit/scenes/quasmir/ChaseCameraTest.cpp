/*
 * Tests the chase camera that a NovaMeteor creates and hangs on quasmirNodes. They check where the
 * camera starts, how steer picks an acceleration (braking, or heading for a goal past the meteor),
 * how integrate moves the camera and drags its two trailing points, and where chaseCameraView
 * looks. Each test first builds a meteor, since the camera only exists after that, then edits the
 * camera's fields by hand and calls one step.
 */
#include "ChaseCamera.h"
#include "NearlyEqual.h"
#include "NodeVectors.h"
#include "NovaMeteor.h"
#include "QuasmirFixture.h"

#include <cmath>

namespace {
class ChaseCameraTest : public QuasmirTest
{
};
} // namespace

TEST_F(ChaseCameraTest, CameraStartsTenTimesFartherOutThanItsMeteorWithSomeSpread)
{
    // The meteor (3, 4, 5) times ten is (30, 40, 50); the low, middle and high draws shift that by
    // +25, 0 and -25 to give (55, 40, 25). The fourth draw, 1, is odd, so the camera looks ahead.
    scriptRandom({randLow, randMiddle, randHigh, 1});
    NovaMeteor* meteor = new NovaMeteor({3, 4, 5});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    EXPECT_TRUE(nearVec3(camera.position, {55, 40, 25}, 1e-2f));
    EXPECT_EQ(camera.lookAhead, 1);
    EXPECT_FLOAT_EQ(camera.maxSpeed, 30.0f);
    EXPECT_EQ(camera.target, meteor);
}

struct LookAheadCase
{
    int draw;
    int lookAhead;
};

TEST_F(ChaseCameraTest, CameraLooksAheadWhenItsDrawIsOdd)
{
    // Only the parity of the fourth draw counts: 1 and randHigh give lookAhead 1, while 2 and
    // randLow give 0.
    for (const LookAheadCase& c : {LookAheadCase{1, 1}, LookAheadCase{2, 0},
                                   LookAheadCase{randHigh, 1}, LookAheadCase{randLow, 0}}) {
        resetQuasmirNodes();
        scriptRandom({randMiddle, randMiddle, randMiddle, c.draw});
        new NovaMeteor({3, 4, 5});
        EXPECT_EQ(quasmirNodes.chaseCamera->lookAhead, c.lookAhead) << c.draw;
    }
}

TEST_F(ChaseCameraTest, CameraInsideSixtyFiveOnlyBrakes)
{
    new NovaMeteor({3, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.position = {50, 0, 0};
    camera.velocity = {1, 2, 3};
    camera.steer();
    // At 50 from the centre the acceleration is just minus the velocity, whatever the meteor's
    // place.
    EXPECT_TRUE(nearVec3(camera.acceleration, {-1, -2, -3}));
}

struct SidewaysCase
{
    float x;
    Vec3 acceleration;
};

// The trailing points one unit along +x and +y of the camera: n = x cross y = +z, halved. The
// goal is the meteor plus 12 (s + n) = (30, 0, 0) + 12 (1, 0, 0.5) = (42, 0, 6). At 65 from the
// centre the camera already heads for it instead of braking.
TEST_F(ChaseCameraTest, TrailingPointsPushTheGoalSideways)
{
    new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.velocity = {0, 3, 0};
    for (const SidewaysCase& c : {SidewaysCase{70, {-28, 0, 6}}, SidewaysCase{65, {-23, 0, 6}}}) {
        camera.position = {c.x, 0, 0};
        camera.trailingA = camera.position + Vec3{1, 0, 0};
        camera.trailingB = camera.position + Vec3{0, 1, 0};
        camera.steer();
        EXPECT_TRUE(nearVec3(camera.acceleration, c.acceleration, 1e-4f)) << c.x;
    }
}

TEST_F(ChaseCameraTest, CameraBeyondSixtyFiveHeadsForTwelveUnitsPastTheMeteorHarderWhenFar)
{
    NovaMeteor* meteor = new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.position = {70, 0, 0};
    // With both trailing points on the camera, their cross product is zero, so the goal gets no
    // sideways push.
    camera.trailingA = camera.position;
    camera.trailingB = camera.position;
    camera.steer();
    // Goal (42, 0, 0): 28 units back along x, so 28 times the unit pull.
    EXPECT_TRUE(nearVec3(camera.acceleration, {-28, 0, 0}, 1e-4f));
    // The camera keeps a pointer to its meteor, so moving the meteor moves the goal without any
    // rebuild.
    meteor->position = {60, 0, 0};
    camera.steer();
    // Goal (72, 0, 0): under 3 units away, the unit pull.
    EXPECT_TRUE(nearVec3(camera.acceleration, {1, 0, 0}, 1e-4f));
}

// The camera moves by its velocity, (100, 0.1, 0). Each trailing point then closes a fifth of
// its distance beyond one unit: A from (90, 5, 0), 11.136 away, B from (110, 0, -3), 10.440
// away. Then A and B each close a tenth of their distance beyond one unit on the other.
TEST_F(ChaseCameraTest, IntegrateMovesTheCameraThenDrawsTheTrailingPointsAfterIt)
{
    new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.position = {100, 0, 0};
    camera.velocity = {0, 6, 0};
    camera.acceleration = {0, 60, 0};
    camera.trailingA = {90, 5, 0};
    camera.trailingB = {110, 0, -3};
    camera.integrate();
    // A velocity of 6 moving the camera by 0.1 shows the frame step is 1/60 s. The velocity then
    // gains 60 / 60 to reach 7.
    EXPECT_TRUE(nearVec3(camera.position, {100, 0.1f, 0}, 1e-4f));
    EXPECT_TRUE(nearVec3(camera.velocity, {0, 7, 0}, 1e-4f));
    EXPECT_TRUE(nearVec3(camera.trailingA, {93.361512f, 3.722996f, -0.231335f}, 1e-4f));
    EXPECT_TRUE(nearVec3(camera.trailingB, {106.650447f, 0.403092f, -2.226132f}, 1e-4f));
    camera.velocity = {0, 60, 0};
    camera.acceleration = {0, 0, 0};
    // A velocity of 60 is cut back to maxSpeed 30.
    camera.integrate();
    EXPECT_TRUE(nearVec3(camera.velocity, {0, 30, 0}, 1e-4f));
}

TEST_F(ChaseCameraTest, TrailingPointsSettleOneUnitFromTheCameraAndFromEachOther)
{
    new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.trailingA = {90, 5, 0};
    camera.trailingB = {110, 0, -3};
    camera.position = {100, 0, 0};
    for (int i = 0; i < 300; ++i) {
        // Zeroing the acceleration each frame leaves only integrate's own pulls acting, so the
        // camera and both points settle into a triangle with unit sides.
        camera.acceleration = {0, 0, 0};
        camera.integrate();
    }
    EXPECT_NEAR(length(camera.trailingA - camera.position), 1.0f, 0.05f);
    EXPECT_NEAR(length(camera.trailingB - camera.position), 1.0f, 0.05f);
    EXPECT_NEAR(length(camera.trailingB - camera.trailingA), 1.0f, 0.05f);
}

struct ViewCase
{
    const char* name;
    int lookAhead;
    Vec3 meteorVelocity;
    Vec3 target;
};

// From the meteor at (20, 0, 0), the target lies a tenth of the velocity ahead unless the meteor
// heads inward; motion straight across still counts as ahead.
const ViewCase viewCases[] = {
    {"looking ahead of an outgoing meteor", 1, {10, 0, 0}, {21, 0, 0}},
    {"an incoming meteor: the centre", 1, {-10, 0, 0}, {0, 0, 0}},
    {"a meteor passing across: ahead", 1, {0, 10, 0}, {20, 1, 0}},
    {"lookAhead 0: always the centre", 0, {10, 0, 0}, {0, 0, 0}},
};

TEST_F(ChaseCameraTest, ViewLooksAheadOfAnOutgoingMeteorOrAtTheCentre)
{
    NovaMeteor* meteor = new NovaMeteor({20, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    for (const ViewCase& c : viewCases) {
        camera.lookAhead = c.lookAhead;
        meteor->velocity = c.meteorVelocity;
        Vec3 eye, target, up;
        chaseCameraView(&eye, &target, &up);
        EXPECT_TRUE(nearVec3(eye, camera.position)) << c.name;
        EXPECT_TRUE(nearVec3(target, c.target)) << c.name;
        EXPECT_TRUE(nearVec3(up, {0, 1, 0})) << c.name;
    }
}

TEST_F(ChaseCameraTest, UpdateChaseCameraMovesTheLiveCameraAndDoesNothingWithoutOne)
{
    // Called before any meteor exists, this must simply return. Once there is a camera, one call
    // moves it by the old velocity times 1/60.
    updateChaseCamera();
    new NovaMeteor({30, 0, 0});
    ChaseCamera& camera = *quasmirNodes.chaseCamera;
    camera.position = {100, 0, 0};
    camera.velocity = {0, 6, 0};
    updateChaseCamera();
    EXPECT_TRUE(nearVec3(camera.position, {100, 0.1f, 0}));
}
