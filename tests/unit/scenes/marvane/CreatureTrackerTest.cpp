/*
 * Checks how a CreatureTracker chooses a creature to follow and then follows it. Each test fills
 * the scene lists with chosen classes, fixes the clock and scripts the random draws. It then calls
 * update, steer or the frame walker frameCreatureTrackers and reads back target, chaseTime, timer,
 * maxSpeed and the motion fields. The real time's milliseconds pick the class tried first, one
 * draw picks a member of that class, the next sets the chase length, and the pull towards the
 * target grows with the timer.
 */
#include "CreatureTracker.h"
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "Meteor.h"
#include "NearlyEqual.h"
#include "Spinner.h"
#include "Trailer.h"
#include "Worm.h"

namespace {
struct ClassCase
{
    double realTime; // its milliseconds pick the first class tried: (ms + 1) mod 4
    const char* expected;
    // Chase time for a chase draw of 0; a draw of 32767 adds 5 s. The speed limit is half the
    // class's own, e.g. 50 for a Trailer built with 100.
    float shortestChase;
    float maxSpeed;
};

class CreatureTrackerTest : public ElementTest
{
  protected:
    void fillEveryClass()
    {
        trailer = new Trailer;
        worm = new Worm;
        meteor = new Meteor;
        spinner = new Spinner;
    }
    // Names a target by pointer so failures are readable; "none" for null and "other" for an
    // element outside these fields never match an expected class.
    const char* className(const SceneElement* e) const
    {
        if (e == trailer)
            return "Trailer";
        if (e == worm)
            return "Worm";
        if (e == meteor)
            return "Meteor";
        if (e == spinner)
            return "Spinner";
        return e ? "other" : "none";
    }
    SceneElement* trailer = nullptr;
    SceneElement* worm = nullptr;
    SceneElement* meteor = nullptr;
    SceneElement* spinner = nullptr;
};

class TrackerClassTest : public CreatureTrackerTest, public testing::WithParamInterface<ClassCase>
{
};
} // namespace

TEST_P(TrackerClassTest, ClassAfterTheClockIsChasedForItsTimeAtHalfItsSpeed)
{
    const ClassCase& c = GetParam();
    fillEveryClass();
    auto* tracker = new CreatureTracker;
    frameTimer.realTime = c.realTime;
    scriptRandom({0, 32767}); // the member (the only one), then the longest chase
    tracker->update();
    EXPECT_STREQ(className(tracker->target), c.expected);
    EXPECT_NEAR(tracker->chaseTime, c.shortestChase + 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tracker->maxSpeed, c.maxSpeed);
    // Picking does not count time; the timer grows only on later updates.
    EXPECT_FLOAT_EQ(tracker->timer, 0.0f);
}

// Clocks 0.375, 0.5, 0.125 and 0.25 s give 376, 501, 126 and 251 mod 4 = 0, 1, 2, 3, so the
// classes come first in the order Trailer, Worm, Meteor, Spinner.
INSTANTIATE_TEST_SUITE_P(Classes, TrackerClassTest,
                         testing::Values(ClassCase{0.375, "Trailer", 10.0f, 50.0f},
                                         ClassCase{0.5, "Worm", 15.0f, 40.0f},
                                         ClassCase{0.125, "Meteor", 15.0f, 15.0f},
                                         ClassCase{0.25, "Spinner", 15.0f, 35.0f}));

TEST_F(CreatureTrackerTest, WithOnlyMeteorsEveryChaseGoesToAMeteor)
{
    meteor = new Meteor;
    auto* tracker = new CreatureTracker;
    const double clocks[] = {0.375, 0.5, 0.125, 0.25};
    for (double clock : clocks) {
        frameTimer.realTime = clock;
        // Clearing the target forces a new pick on each update; the other lists are empty, so
        // whichever class the clock tries first, the search ends at the Meteor.
        tracker->target = nullptr;
        tracker->update();
        EXPECT_EQ(tracker->target, meteor) << clock;
        // No draws are scripted, so the chase length comes from the fallback draw 16383, about
        // halfway between 15 and 20.
        EXPECT_GE(tracker->chaseTime, 15.0f);
        EXPECT_LE(tracker->chaseTime, 20.0f);
    }
}

TEST_F(CreatureTrackerTest, WithNothingToChaseItKeepsNoTargetAndTriesAgainLater)
{
    auto* tracker = new CreatureTracker;
    // With every list empty the frame leaves the tracker as constructed: no target, no
    // acceleration and the starting speed limit of 5.
    frameCreatureTrackers(&rasterizer);
    EXPECT_EQ(tracker->target, nullptr);
    EXPECT_TRUE(nearVec3(tracker->acceleration, {0, 0, 0}));
    EXPECT_FLOAT_EQ(tracker->maxSpeed, 5.0f);
    // A target is sought again on each frame while none is held, so a creature added later is
    // found on the next frame.
    auto* late = new Worm;
    frameCreatureTrackers(&rasterizer);
    EXPECT_EQ(tracker->target, late);
}

TEST_F(CreatureTrackerTest, RandomMemberWalksOnWithChanceOneMinusOneOverN)
{
    auto* oldest = new Trailer;
    auto* middle = new Trailer;
    auto* newest = new Trailer;
    struct MemberCase
    {
        std::initializer_list<int> draws;
        SceneElement* expected;
    };
    // Each new element is linked in at the head, so the walk starts at the newest; with three
    // members a draw below a third of the range stays, and any other walks on.
    const MemberCase cases[] = {
        {{0}, newest},                   // 0 < 1/3: stays on the first
        {{32767, 0}, middle},            // on once
        {{32767, 32767, 0}, oldest},     // on twice
        {{32767, 32767, 32767}, newest}, // past the last: back to the first
        {{10923, 10922}, middle},        // just above, then just below 1/3
    };
    frameTimer.realTime = 0.375; // Trailers first
    auto* tracker = new CreatureTracker;
    for (const MemberCase& c : cases) {
        scriptRandom(c.draws);
        tracker->target = nullptr;
        tracker->update();
        EXPECT_EQ(tracker->target, c.expected);
    }
}

TEST_F(CreatureTrackerTest, ChasesUntilTheChaseTimeIsUpThenPicksAgain)
{
    meteor = new Meteor;
    auto* tracker = new CreatureTracker;
    scriptRandom({0, 0}); // chase for 15 s
    tracker->update();
    // Each update adds the one-second step to the timer; after 15 of them the timer equals the
    // chase time, which does not yet end the chase.
    for (int i = 0; i < 15; ++i) {
        stepClock(1.0f);
        tracker->update();
    }
    EXPECT_FLOAT_EQ(tracker->timer, 15.0f);
    scriptRandom({0, 32767});
    // One more second passes the chase time, so this update picks again, draws member 0 and the
    // longest chase, and resets the timer.
    stepClock(1.0f);
    tracker->update();
    EXPECT_FLOAT_EQ(tracker->timer, 0.0f);
    EXPECT_NEAR(tracker->chaseTime, 20.0f, 1e-3f);
}

TEST_F(CreatureTrackerTest, PullBuildsUpOverTheFirstFourSeconds)
{
    meteor = new Meteor;
    meteor->position = {0, 0, 0};
    auto* tracker = new CreatureTracker; // at (0, 0, 400)
    tracker->update();
    const float timers[] = {0.0f, 2.0f, 4.0f, 9.0f};
    const float pulls[] = {0.0f, 0.5f, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        // Setting the timer and calling steer alone isolates the pull: acceleration is (target -
        // position) times min(timer / 4, 1), e.g. 2 s gives half of (0, 0, -400).
        tracker->timer = timers[i];
        tracker->steer();
        EXPECT_TRUE(nearVec3(tracker->acceleration, {0, 0, -400 * pulls[i]})) << timers[i];
    }
}

TEST_F(CreatureTrackerTest, StartsBehindTheSceneDriftingTowardsIt)
{
    auto* tracker = new CreatureTracker;
    EXPECT_TRUE(nearVec3(tracker->position, {0, 0, 400}));
    EXPECT_TRUE(nearVec3(tracker->velocity, {0, 0, -10}));
    EXPECT_FLOAT_EQ(tracker->maxSpeed, 5.0f);
    EXPECT_EQ(tracker->target, nullptr);
}

// Frame 1 picks the Meteor (speed limit 15) with no pull yet and drifts 10/60 along -z; frame 2
// first counts the chase time, so the pull (target - position) x (1/60) x 0.25 acts at once.
TEST_F(CreatureTrackerTest, WalkerPicksThenSteersThenMoves)
{
    meteor = new Meteor;
    meteor->position = {0, 0, 0};
    auto* tracker = new CreatureTracker;
    frameCreatureTrackers(&rasterizer);
    EXPECT_EQ(tracker->target, meteor);
    EXPECT_FLOAT_EQ(tracker->maxSpeed, 15.0f);
    EXPECT_TRUE(nearVec3(tracker->position, {0, 0, 400 - 10.0f / 60}, 1e-4f));
    EXPECT_TRUE(nearVec3(tracker->velocity, {0, 0, -10}));
    EXPECT_TRUE(nearVec3(tracker->frame.forward, {0, 0, -1}, 1e-4f));
    frameCreatureTrackers(&rasterizer);
    EXPECT_FLOAT_EQ(tracker->timer, frameStep);
    EXPECT_TRUE(nearVec3(tracker->position, {0, 0, 400 - 20.0f / 60}, 1e-4f));
    // acceleration (0, 0, -(400 - 1/6) / 240)
    EXPECT_TRUE(nearVec3(tracker->acceleration, {0, 0, -1.6659722f}, 1e-4f));
    EXPECT_TRUE(nearVec3(tracker->velocity, {0, 0, -10 - 1.6659722f / 60}, 1e-4f));
}

// Moving along -z with no tilt, the frame's up is (a, 1, b) x (0, 0, -1) = (-1, 0, 0).
TEST_F(CreatureTrackerTest, ViewLooksAlongTheFrameFromThePosition)
{
    auto* tracker = new CreatureTracker;
    frameCreatureTrackers(&rasterizer);
    Vec3 eye, target, up;
    trackerView(*tracker, &eye, &target, &up);
    EXPECT_TRUE(nearVec3(eye, {0, 0, 400 - 10.0f / 60}, 1e-4f));
    EXPECT_TRUE(nearVec3(target, {0, 0, 399 - 10.0f / 60}, 1e-4f));
    EXPECT_TRUE(nearVec3(up, {-1, 0, 0}, 1e-4f));
}
