#include "ElementTestFixture.h"
#include "MarvaneElements.h"
#include "Meteor.h"
#include "NearlyEqual.h"
#include "Spinner.h"
#include "Trailer.h"
#include "Tubifex.h"
#include "Worm.h"

#include <cmath>
#include <string>

namespace {
using Maker = SceneElement* (*)();

// A head at the origin (no pull) with one other element two units away: only the terms of the
// other's class act, each weighted 1 / (2^exponent + 1) towards (or away from) the other.
struct TermCase
{
    const char* name;
    Maker head;
    Maker other;
    Vec3 otherAt;
    Vec3 expected;
};

const TermCase termCases[] = {
    // -10000 / 3 from the other Trailer, -35000 / 5 from a Worm, -3500 / 3 from a Spinner.
    {"TrailerFromTrailer", made<Trailer>, made<Trailer>, {2, 0, 0}, {-3333.3333f, 0, 0}},
    {"TrailerFromWorm", made<Trailer>, made<Worm>, {0, 2, 0}, {0, -7000, 0}},
    {"TrailerFromSpinner", made<Trailer>, made<Spinner>, {0, 0, -2}, {0, 0, 1166.6667f}},
    {"TrailerIgnoresMeteors", made<Trailer>, made<Meteor>, {2, 0, 0}, {0, 0, 0}},
    {"TrailerIgnoresTubifex", made<Trailer>, made<Tubifex>, {2, 0, 0}, {0, 0, 0}},
    // 4000 / 3 towards a Worm, -34000 / 5 from the other Meteor.
    {"MeteorFromWorm", made<Meteor>, made<Worm>, {0, 2, 0}, {0, 1333.3333f, 0}},
    {"MeteorFromMeteor", made<Meteor>, made<Meteor>, {0, 0, 2}, {0, 0, -6800}},
    {"MeteorIgnoresTrailers", made<Meteor>, made<Trailer>, {2, 0, 0}, {0, 0, 0}},
    {"MeteorIgnoresSpinners", made<Meteor>, made<Spinner>, {2, 0, 0}, {0, 0, 0}},
    // 6000 / 3 towards a Trailer, -80000 / 5 from the other Worm, -8000 / 3 from a Spinner.
    {"WormFromTrailer", made<Worm>, made<Trailer>, {-2, 0, 0}, {-2000, 0, 0}},
    {"WormFromWorm", made<Worm>, made<Worm>, {0, 0, 2}, {0, 0, -16000}},
    {"WormFromSpinner", made<Worm>, made<Spinner>, {0, 2, 0}, {0, -2666.6667f, 0}},
    {"WormIgnoresMeteors", made<Worm>, made<Meteor>, {2, 0, 0}, {0, 0, 0}},
    {"WormIgnoresTubifex", made<Worm>, made<Tubifex>, {2, 0, 0}, {0, 0, 0}},
    // 20000 / 3 - 90000 / 5 from the other Tubifex, -5000000 / 9 from a Trailer.
    {"TubifexFromTubifex", made<Tubifex>, made<Tubifex>, {2, 0, 0}, {-11333.333f, 0, 0}},
    {"TubifexFromTrailer", made<Tubifex>, made<Trailer>, {0, -2, 0}, {0, 555555.56f, 0}},
    {"TubifexIgnoresWorms", made<Tubifex>, made<Worm>, {2, 0, 0}, {0, 0, 0}},
    {"TubifexIgnoresSpinners", made<Tubifex>, made<Spinner>, {2, 0, 0}, {0, 0, 0}},
    // 10000 / 3 - 90000 / 5 from a Trailer, -90000 / 5 from the other Spinner.
    {"SpinnerFromTrailer", made<Spinner>, made<Trailer>, {0, 0, 2}, {0, 0, -14666.667f}},
    {"SpinnerFromSpinner", made<Spinner>, made<Spinner>, {2, 0, 0}, {-18000, 0, 0}},
    {"SpinnerIgnoresWorms", made<Spinner>, made<Worm>, {2, 0, 0}, {0, 0, 0}},
    {"SpinnerIgnoresMeteors", made<Spinner>, made<Meteor>, {2, 0, 0}, {0, 0, 0}},
};

// A head alone at (100, -40, 20): only the pull towards the origin, replacing whatever
// acceleration it had.
struct PullCase
{
    const char* name;
    Maker head;
    Vec3 expected;
};

const PullCase pullCases[] = {
    {"Trailer", made<Trailer>, {-75, 30, -15}},    // x -0.75
    {"Meteor", made<Meteor>, {-50, 20, -10}},      // x -0.5
    {"Worm", made<Worm>, {-25, 10, -5}},           // x -0.25
    {"Tubifex", made<Tubifex>, {-25, 10, -5}},     // x -0.25
    {"Spinner", made<Spinner>, {-8, 3.2f, -1.6f}}, // x -0.08
};

testing::AssertionResult nearAcceleration(const Vec3& actual, const Vec3& expected)
{
    const float scale = std::fabs(expected.x) + std::fabs(expected.y) + std::fabs(expected.z);
    return nearVec3(actual, expected, 1e-3f + scale * 1e-5f);
}

class SwarmTermTest : public ElementTest, public testing::WithParamInterface<TermCase>
{
};

class SwarmPullTest : public ElementTest, public testing::WithParamInterface<PullCase>
{
};

using SwarmForceTest = ElementTest;
} // namespace

TEST_P(SwarmTermTest, NearestMemberOfEachListedClassPushesOrPulls)
{
    const TermCase& c = GetParam();
    SceneElement* head = c.head();
    SceneElement* other = c.other();
    head->position = {0, 0, 0};
    other->position = c.otherAt;
    head->steer();
    EXPECT_TRUE(nearAcceleration(head->acceleration, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Terms, SwarmTermTest, testing::ValuesIn(termCases), nameOf<TermCase>);

TEST_P(SwarmPullTest, LoneHeadIsPulledTowardsTheOrigin)
{
    const PullCase& c = GetParam();
    SceneElement* head = c.head();
    head->position = {100, -40, 20};
    head->acceleration = {999, 999, 999};
    head->steer();
    EXPECT_TRUE(nearAcceleration(head->acceleration, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Heads, SwarmPullTest, testing::ValuesIn(pullCases), nameOf<PullCase>);

// Three Trailers: each feels only its own nearest neighbour, and the snapshot the first one
// takes serves the others in the same frame.
TEST_F(SwarmForceTest, EachTrailerFeelsItsOwnNearestNeighbour)
{
    auto* a = new Trailer;
    auto* b = new Trailer;
    auto* c = new Trailer;
    a->position = {0, 0, 0};
    b->position = {0, 0, 1};  // a's nearest; b's nearest is a
    c->position = {0, 0, 10}; // c's nearest is b, 9 away
    a->steer();
    b->steer();
    c->steer();
    EXPECT_TRUE(nearAcceleration(a->acceleration, {0, 0, -5000}));        // -10000 / 2
    EXPECT_TRUE(nearAcceleration(b->acceleration, {0, 0, 5000 - 0.75f})); // from a, pull 0.75
    EXPECT_TRUE(nearAcceleration(c->acceleration, {0, 0, 1000 - 7.5f}));  // -10000 / 10
}
