#include "Debris.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "SinCosTables.h"

namespace {
class DebrisTest : public ElementTest
{
  protected:
    // Eye at (0, 0, 100) looking down -z; a target one unit away keeps the axes exact.
    void SetUp() override
    {
        ElementTest::SetUp();
        const Vec3 eye = {0, 0, 100};
        const Vec3 target = {0, 0, 99};
        const Vec3 up = {0, 1, 0};
        rasterizer.setCamera(&eye, &target, &up, 110.0f, 1.0f, 5100.0f);
        rasterizer.forgetCalls();
    }
};
} // namespace

TEST_F(DebrisTest, NewStreakRestsAtThreeHundredDrawingAZeroLengthLine)
{
    Debris d;
    EXPECT_TRUE(nearVec3(d.position, {0, 0, 300}));
    EXPECT_FLOAT_EQ(d.maxSpeed, 20.0f);
    d.draw(&rasterizer);
    const RecordedCall& line = rasterizer.calls.at(0);
    EXPECT_EQ(line.name, "drawLine");
    const float head[7] = {0, 0, 300, 0.6843f, 0.6843f, 0.6843f, 1.0f};
    const float tail[7] = {0, 0, 300, 0.34215f, 0.34215f, 0.34215f, 1.0f};
    EXPECT_TRUE(nearFloats(&line.vertices[0].x, head, 7));
    EXPECT_TRUE(nearFloats(&line.vertices[1].x, tail, 7));
    marvaneElements.debris = nullptr;
}

TEST_F(DebrisTest, StreakBehindTheCameraIsPutBackAroundTheEye)
{
    auto* d = new Debris; // z 300 is behind an eye at z 100 looking down -z
    scriptRandom({0, 32767, 16383});
    d->moveStep(&rasterizer);
    EXPECT_TRUE(nearVec3(d->position, {100, -100, 100 + 100.0f / 32767}, 1e-3f));
    EXPECT_TRUE(nearVec3(d->previous, d->position));
}

// Right at the eye w is 0 only up to the rounding of the clip matrix, so the nearest place
// tested is half a unit in front of it. The far plane is 5100 in front of the eye, at z -5000.
TEST_F(DebrisTest, StreakInViewIsNotMoved)
{
    const Vec3 places[] = {
        {0, 0, 50}, {0, 0, 99.5f}, {0, 0, 99.95f}, {30, -20, -4000}, {0, 0, -4900}};
    for (const Vec3& at : places) {
        auto* d = new Debris;
        d->position = at;
        d->moveStep(&rasterizer);
        EXPECT_TRUE(nearVec3(d->previous, at)) << at.z;
        EXPECT_EQ(randomDraws(), 0);
    }
}

TEST_F(DebrisTest, StreakBeyondTheFarPlaneIsPutBackAroundTheEye)
{
    auto* d = new Debris;
    d->position = {0, 0, -5200};
    d->velocity = {0, 0, 20};
    scriptRandom({32767, 0, 16383});
    d->moveStep(&rasterizer);
    EXPECT_TRUE(nearVec3(d->previous, {-100, 100, 100 + 100.0f / 32767}, 1e-3f));
    EXPECT_TRUE(nearVec3(d->velocity, {0, 0, 20}, 1e-4f)); // kept; no push acted yet
}

// The camera looks down -z, so -50 x forward is (0, 0, 50): towards the viewer.
TEST_F(DebrisTest, FallsTowardsTheViewerAndAccelerationActsNextFrame)
{
    auto* d = new Debris;
    d->position = {0, 0, 0};
    d->moveStep(&rasterizer);
    EXPECT_TRUE(nearVec3(d->velocity, {0, 0, 0}));
    EXPECT_TRUE(nearVec3(d->acceleration, {0, 0, 50}));
    d->moveStep(&rasterizer);
    EXPECT_TRUE(nearVec3(d->position, {0, 0, 0}));
    EXPECT_TRUE(nearVec3(d->velocity, {0, 0, 50 * frameStep}));
    for (int i = 0; i < 200; ++i)
        d->moveStep(&rasterizer);
    EXPECT_NEAR(length(d->velocity), 20.0f, 1e-3f);
    EXPECT_GT(d->position.z, 0.0f);
}

// At T = 2 the sway adds right x sin(0.82466) + up x cos(0.58864), with right (-1, 0, 0) and up
// (0, 1, 0) for this camera (table values, good to a few thousandths).
TEST_F(DebrisTest, StaticCameraAddsASwayAlongTheScreenAxes)
{
    app->marvaneScene->staticCamera = 1;
    frameTimer.sceneTime = 2.0;
    auto* d = new Debris;
    d->position = {0, 0, 0};
    d->moveStep(&rasterizer);
    EXPECT_TRUE(nearVec3(d->acceleration, {-0.734317f, 0.831697f, 50}, 5e-3f));
}

// Drawn before it moves: the frame it is put back it still shows where it was, and the next
// frame its line starts at the new place with no length yet.
TEST_F(DebrisTest, StreakPutBackDrawsFromItsNewPlaceNextFrame)
{
    new Debris;
    scriptRandom({0, 32767, 0});
    frameDebris(&rasterizer);
    std::vector<const RecordedCall*> lines;
    for (const RecordedCall& call : rasterizer.calls)
        if (call.name == "drawLine")
            lines.push_back(&call);
    ASSERT_EQ(lines.size(), 1u);
    const float old[6] = {0, 0, 300, 0, 0, 300};
    EXPECT_TRUE(nearFloats(&lines[0]->vertices[0].x, old, 3));
    EXPECT_TRUE(nearFloats(&lines[0]->vertices[1].x, old + 3, 3));
    rasterizer.forgetCalls();
    frameDebris(&rasterizer);
    const RecordedCall& line = rasterizer.calls.at(5);
    ASSERT_EQ(line.name, "drawLine");
    const float back[3] = {100, -100, 200};
    EXPECT_TRUE(nearFloats(&line.vertices[0].x, back, 3, 1e-3f));
    EXPECT_TRUE(nearFloats(&line.vertices[1].x, back, 3, 1e-3f));
}

TEST_F(DebrisTest, WalkerDrawsLinesFromEveryStreakThenMovesThem)
{
    new Debris;
    new Debris;
    frameDebris(&rasterizer);
    EXPECT_EQ(callsNamed("drawLine").size(), 2u);
    for (SceneElement* e : listed(marvaneElements.debris))
        EXPECT_LT(length(e->position - rasterizer.cameraEye), 100.0f * 1.8f);
}
