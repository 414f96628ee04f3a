/*
 * Tests a Spinner and the elements hanging from it: six satellites made once, their orbits across
 * the direction of travel, their tails of line links, and the order in which the frame walkers
 * steer, move, spawn, age and draw. movingSpinner gives a Spinner a velocity along +x, builds its
 * motion frame from that velocity and spawns its satellites; satellites() reads the satellite
 * list, newest first. Orbit positions depend on frameTimer.sceneTime and on each satellite's age,
 * so tests set both before integrating. Elements are made with new and reached afterwards through
 * the marvaneElements lists.
 */
#include "Spinner.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "SpinnerSatellite.h"
#include "SpinnerTail.h"

#include <cmath>

namespace {
class SpinnerTest : public ElementTest
{
  protected:
    // A Spinner moving along +x at `at`, its frame set up, with its six satellites.
    Spinner* movingSpinner(Vec3 at)
    {
        auto* spinner = new Spinner;
        spinner->position = at;
        spinner->velocity = {10, 0, 0};
        // Built from the velocity just set, giving forward +x, up (0, 0, -1) and side (0, 1, 0).
        updateMotionFrame(&spinner->frame);
        spinner->spawn();
        return spinner;
    }
    std::vector<SpinnerSatellite*> satellites()
    {
        std::vector<SpinnerSatellite*> found;
        for (SceneElement* e : listed(marvaneElements.spinnerSatellites))
            found.push_back(static_cast<SpinnerSatellite*>(e));
        return found;
    }
};
} // namespace

TEST_F(SpinnerTest, SpawnsSixSatellitesOnceAtSixPhases)
{
    Spinner* spinner = movingSpinner({0, 0, 0});
    spinner->spawn();
    std::vector<SpinnerSatellite*> found = satellites();
    // A second spawn adds nothing; the list is newest first, so found[5 - i] holds phase i pi / 3,
    // from 0 up to 5 pi / 3.
    ASSERT_EQ(found.size(), 6u);
    // Newest first: phase 5 pi / 3 down to 0.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(found[5 - i]->phase, static_cast<float>(i) * 3.1415927f / 3.0f);
}

TEST_F(SpinnerTest, NewSatellitesStartOnTheirSpinner)
{
    movingSpinner({30, -40, 50});
    for (SpinnerSatellite* s : satellites()) {
        EXPECT_TRUE(nearVec3(s->position, {30, -40, 50}));
        EXPECT_FLOAT_EQ(s->age, 0.0f);
        // Satellites start at depth 2, so their first tail links are depth 3.
        EXPECT_EQ(s->depth, 2);
    }
}

// Moving along +x the frame's up is (0, 0, -1) and its side (0, 1, 0): at T = 0.3 and radius 4
// satellite i sits at the Spinner + (0, 4 sin(2.4 + i pi / 3), -4 cos(2.4 + i pi / 3)).
TEST_F(SpinnerTest, SatellitesCircleAcrossTheDirectionOfTravelAtTheirAge)
{
    movingSpinner({5, 5, 5});
    frameTimer.sceneTime = 0.3;
    // Worked for satellite 0: sin 2.4 = 0.67546 and cos 2.4 = -0.73739, so y = 5 + 4 x 0.67546 =
    // 7.70185 and z = 5 + 4 x 0.73739 = 7.94957; each later satellite adds pi / 3 to the angle.
    const Vec3 expected[6] = {{5, 7.70185f, 7.94957f}, {5, 3.79652f, 8.81466f},
                              {5, 1.09467f, 5.86509f}, {5, 2.29815f, 2.05043f},
                              {5, 6.20348f, 1.18534f}, {5, 8.90533f, 4.13491f}};
    std::vector<SpinnerSatellite*> found = satellites(); // newest, phase 5 pi / 3, first
    ASSERT_EQ(found.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SpinnerSatellite* s = found[5 - i];
        // Age 4 is the orbit radius used in the expected values.
        s->age = 4.0f;
        // integrate alone places the satellite; no walker or update runs.
        s->integrate();
        EXPECT_TRUE(nearVec3(s->position, expected[i], 1e-3f)) << "satellite " << i;
    }
}

// Steer comes first: the pull -0.08 x (100, 0, 0) already turns the velocity, and the frame, in
// this frame's step; the satellites are made and the age counted after it.
TEST_F(SpinnerTest, WalkerSteersThenMovesThenSpawnsThenAges)
{
    auto* spinner = new Spinner;
    spinner->position = {100, 0, 0};
    spinner->velocity = {0, 0, 0};
    spinner->acceleration = {0, 60, 0};
    frameSpinners(&rasterizer);
    EXPECT_TRUE(nearVec3(spinner->position, {100, 0, 0}));
    // The pull -0.08 x (100, 0, 0) = (-8, 0, 0) replaces the (0, 60, 0) set above, and one step of
    // it gives the velocity -8 / 60, so the 60 in y never reaches the velocity.
    EXPECT_TRUE(nearVec3(spinner->velocity, {-8.0f / 60.0f, 0, 0}));
    // forward follows the new velocity in the same frame, turning to -x.
    EXPECT_TRUE(nearVec3(spinner->frame.forward, {-1, 0, 0}, 1e-4f));
    EXPECT_EQ(satellites().size(), 6u);
    EXPECT_FLOAT_EQ(spinner->age, frameStep);
    // The Spinner walker draws nothing.
    EXPECT_TRUE(rasterizer.calls.empty());
}

// The first batch shows the satellites where they were; after update and integrate each is
// drawn again on its orbit of radius 2 + 1/60 (phase 0: (5, 5 + r sin 2.4, 5 - r cos 2.4)).
TEST_F(SpinnerTest, SatellitesAreDrawnBeforeAndAfterTheirStep)
{
    movingSpinner({5, 5, 5});
    frameTimer.sceneTime = 0.3;
    // Age 2 puts each satellite on a radius of 2 before the step and 2 plus one step after it.
    for (SpinnerSatellite* s : satellites())
        s->age = 2.0f;
    frameSpinnerSatellites(&rasterizer);
    std::vector<Vec3> centres;
    for (const RecordedCall& call : rasterizer.calls) {
        if (call.name != "drawTexturedQuad")
            continue;
        Vec3 sum = {0, 0, 0};
        for (const Vertex& v : call.vertices)
            sum = sum + Vec3{v.x, v.y, v.z} * 0.25f;
        centres.push_back(sum);
    }
    ASSERT_EQ(centres.size(), 12u);
    // centres[5] ends the first batch, still at the Spinner where it was spawned; centres[11] ends
    // the second, the phase 0 satellite, oldest and so listed last: r = 2 + 1/60 gives 5 + r sin
    // 2.4 = 6.362 and 5 - r cos 2.4 = 6.487.
    EXPECT_TRUE(nearVec3(centres[5], {5, 5, 5}, 1e-4f));
    EXPECT_TRUE(nearVec3(centres[11], {5, 6.362184f, 6.487077f}, 1e-3f));
    for (SpinnerSatellite* s : satellites()) {
        EXPECT_FLOAT_EQ(s->age, 2.0f + frameStep);
        // Each satellite grows one tail link during the walk, six in all.
        EXPECT_EQ(s->childCount, 1);
    }
    EXPECT_EQ(countElements(marvaneElements.spinnerTails), 6);
}

TEST_F(SpinnerTest, OrbitRadiusGrowsWithAgeToSix)
{
    movingSpinner({0, 0, 0});
    SpinnerSatellite* s = satellites().front();
    for (int i = 0; i < 4; ++i) {
        // Each update would add 2; age, which these tests use as the orbit radius, stops at 6
        // although four steps would reach 8.
        stepClock(2.0f);
        s->update();
    }
    EXPECT_FLOAT_EQ(s->age, 6.0f);
}

TEST_F(SpinnerTest, StillSpinnerKeepsItsFrame)
{
    Spinner* spinner = movingSpinner({0, 0, 0});
    const MotionFrame before = spinner->frame;
    spinner->velocity = {0, 0, 0};
    // With no velocity and no speed allowed there is no direction to build a frame from, so
    // integrate leaves forward and up as they were.
    spinner->maxSpeed = 0.0f;
    spinner->integrate();
    EXPECT_TRUE(nearVec3(spinner->frame.forward, before.forward));
    EXPECT_TRUE(nearVec3(spinner->frame.up, before.up));
}

TEST_F(SpinnerTest, TailsGrowToSixteenLinksFromDepthThreeToEighteen)
{
    movingSpinner({0, 0, 0});
    for (int i = 0; i < 30; ++i) {
        stepClock();
        frameSpinnerSatellites(&rasterizer);
        frameSpinnerTails(&rasterizer);
        // Drops the recorded calls each frame so the record does not grow over 30 frames.
        rasterizer.forgetCalls();
    }
    std::vector<SceneElement*> tails = listed(marvaneElements.spinnerTails);
    // Thirty frames leave 16 links per satellite, 96 in all.
    EXPECT_EQ(tails.size(), 6u * 16u);
    int shallowest = 100, deepest = 0;
    for (SceneElement* t : tails) {
        shallowest = std::min(shallowest, t->depth);
        deepest = std::max(deepest, t->depth);
    }
    // Tails start one below the satellites' depth 2 and reach SpinnerTail::deepest.
    EXPECT_EQ(shallowest, 3);
    EXPECT_EQ(deepest, SpinnerTail::deepest);
}

TEST_F(SpinnerTest, TailLinksAreBrightAtAlternateEnds)
{
    colourGain = 0.5f;
    movingSpinner({0, 0, 0});
    SpinnerSatellite* satellite = satellites().front();
    satellite->position = {0, 0, 0};
    // A tail link takes its parent at construction; odd hangs from the satellite and even from
    // odd, one depth deeper.
    SpinnerTail odd(satellite);
    odd.position = {0, 0, 1};
    SpinnerTail even(&odd);
    even.position = {0, 0, 2};
    ASSERT_EQ(odd.depth, 3);
    odd.draw(&rasterizer);
    even.draw(&rasterizer);
    // Each link draws one line; odd's runs from its own position to its parent's.
    ASSERT_EQ(rasterizer.calls.size(), 2u);
    const float c[3] = {0.0784f * 0.5f, 0.3098f * 0.5f, 0.602f * 0.5f};
    const float black[3] = {0, 0, 0};
    // The odd-depth link is lit at its own end and black at its parent's; the even one is the
    // reverse. Colours are scaled by colourGain 0.5.
    EXPECT_TRUE(nearFloats(&rasterizer.calls[0].vertices[0].r, c, 3));
    EXPECT_TRUE(nearFloats(&rasterizer.calls[0].vertices[1].r, black, 3));
    EXPECT_TRUE(nearFloats(&rasterizer.calls[1].vertices[0].r, black, 3));
    EXPECT_TRUE(nearFloats(&rasterizer.calls[1].vertices[1].r, c, 3));
    const float oddEnds[6] = {0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(nearFloats(&rasterizer.calls[0].vertices[0].x, oddEnds, 3));
    EXPECT_TRUE(nearFloats(&rasterizer.calls[0].vertices[1].x, oddEnds + 3, 3));
    // odd and even live on the stack, so the tail list head is cleared before they are destroyed.
    marvaneElements.spinnerTails = nullptr;
}

// Every quad between a begin and an end: the satellites' second draw has its own pair.
TEST_F(SpinnerTest, SatellitesDrawTwiceInWellFormedBatches)
{
    movingSpinner({0, 0, 0});
    // No begin may open while another is open, no end may come without a begin, and every quad
    // must fall inside a pair.
    frameSpinnerSatellites(&rasterizer);
    bool open = false;
    int quads = 0;
    for (const RecordedCall& call : rasterizer.calls) {
        if (call.name == "beginPrimitives") {
            ASSERT_FALSE(open);
            open = true;
        } else if (call.name == "endPrimitives") {
            ASSERT_TRUE(open);
            open = false;
        } else if (call.name == "drawTexturedQuad") {
            ASSERT_TRUE(open);
            ++quads;
        }
    }
    EXPECT_FALSE(open);
    // Six satellites drawn twice give 12 quads.
    EXPECT_EQ(quads, 12);
}
