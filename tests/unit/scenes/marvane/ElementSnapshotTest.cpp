/*
 * Tests ElementSnapshot: takeSnapshot copies a linked list of elements into an array of at most
 * 2048, and nearestForce uses that array to push or pull one element by its nearest other member.
 * The fixture builds its own list from Member elements it owns, so the scene's lists stay empty.
 * takeSnapshot must run before nearestForce, and it refills only when the scene time has moved on
 * and is not zero.
 */
#include "ElementSnapshot.h"
#include "ElementTestFixture.h"
#include "FrameTimer.h"
#include "NearlyEqual.h"

#include <cmath>
#include <memory>

namespace {
constexpr int mostMembers = 2048;

// A bare element linked into the test's list; the fixture's unique_ptrs own it, so each is
// destroyed with its test.
struct Member : SceneElement
{
    Member(SceneElement*& list, Vec3 at)
    {
        position = at;
        linkInto(list);
    }
};

class ElementSnapshotTest : public ElementTest
{
  protected:
    Member* add(Vec3 at)
    {
        owned.push_back(std::make_unique<Member>(list, at));
        return owned.back().get();
    }
    SceneElement* list = nullptr;
    std::vector<std::unique_ptr<Member>> owned;
    ElementSnapshot snapshot;
};

struct ForceCase
{
    const char* what;
    std::vector<Vec3> others; // besides the element at the origin
    float strength;
    int exponent;
    Vec3 expected;
};

class NearestForceTest : public ElementSnapshotTest, public testing::WithParamInterface<ForceCase>
{
};
} // namespace

TEST_F(ElementSnapshotTest, CopiesTheListOncePerSceneTime)
{
    Member* a = add({0, 0, 0});
    Member* b = add({1, 0, 0});
    takeSnapshot(list, &snapshot);
    ASSERT_EQ(snapshot.count, 2);
    EXPECT_EQ(snapshot.members[0], b);
    EXPECT_EQ(snapshot.members[1], a);
    add({2, 0, 0});
    // Same scene time as the last snapshot, so the third member is not copied yet.
    takeSnapshot(list, &snapshot);
    EXPECT_EQ(snapshot.count, 2);
    stepClock();
    takeSnapshot(list, &snapshot);
    EXPECT_EQ(snapshot.count, 3);
}

TEST_F(ElementSnapshotTest, IsNotFilledWhileTheSceneTimeIsStillZero)
{
    frameTimer.sceneTime = 0.0;
    add({0, 0, 0});
    takeSnapshot(list, &snapshot);
    EXPECT_EQ(snapshot.count, 0);
}

TEST_F(ElementSnapshotTest, NeverHoldsMoreThan2048Members)
{
    for (int i = 0; i < mostMembers + 100; ++i)
        add({static_cast<float>(i), 0, 0});
    takeSnapshot(list, &snapshot);
    ASSERT_EQ(snapshot.count, mostMembers);
    // The newest members are the ones kept.
    EXPECT_EQ(snapshot.members[0], owned.back().get());
    // List order is newest first, so the kept members run from the last added down to the 2048th
    // from last.
    EXPECT_EQ(snapshot.members[mostMembers - 1], owned[owned.size() - mostMembers].get());
}

TEST_P(NearestForceTest, OnlyTheNearestOtherMemberActs)
{
    const ForceCase& c = GetParam();
    Member* self = add({0, 0, 0});
    for (const Vec3& at : c.others)
        add(at);
    // Snapshot order is list order: the last added first.
    takeSnapshot(list, &snapshot);
    self->acceleration = {0, 0, 0};
    // nearestForce adds strength times the unit direction to the nearest other member divided by
    // (distance^exponent + 1); e.g. 3000 at distance 2 with exponent 1 adds 1000.
    nearestForce(self, &snapshot, c.strength, c.exponent);
    EXPECT_TRUE(nearVec3(self->acceleration, c.expected, 1e-3f)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestForceTest,
    testing::Values(
        ForceCase{"alone", {}, 1000.0f, 1, {0, 0, 0}},
        ForceCase{"pull, exponent 1: 1 / (2 + 1)", {{2, 0, 0}}, 3000.0f, 1, {1000, 0, 0}},
        ForceCase{"push, exponent 2: 1 / (4 + 1)", {{0, 2, 0}}, -500.0f, 2, {0, -100, 0}},
        ForceCase{"exponent 3: 1 / (8 + 1)", {{0, 0, -2}}, 900.0f, 3, {0, 0, -100}},
        ForceCase{"nearer wins", {{0, 0, 1}, {3, 0, 0}}, 200.0f, 1, {0, 0, 100}},
        // Both 2 away: the one earlier in the snapshot (added last) wins.
        ForceCase{"tie", {{2, 0, 0}, {0, -2, 0}}, 300.0f, 1, {0, -100, 0}},
        // On top of the element: no direction, full weight, nothing added.
        ForceCase{"coincident", {{0, 0, 0}}, 300.0f, 1, {0, 0, 0}},
        // Too far: the weight 1 / (2e7 + 1) is below 1e-7.
        ForceCase{"negligible", {{0, 0, 2e7f}}, 1e9f, 1, {0, 0, 0}}),
    [](const testing::TestParamInfo<ForceCase>& info) {
        // Test names may hold only letters, digits and underscores, which the `what` texts do not,
        // so the index names each case.
        return "case" + std::to_string(info.index);
    });

TEST_F(ElementSnapshotTest, ForceAddsToTheAccelerationAlreadySet)
{
    Member* self = add({0, 0, 0});
    add({1, 0, 0});
    takeSnapshot(list, &snapshot);
    self->acceleration = {0, 5, 0};
    // 20 / (1 + 1) = 10 along x, added to the 5 already along y.
    nearestForce(self, &snapshot, 20.0f, 1);
    EXPECT_TRUE(nearVec3(self->acceleration, {10, 5, 0}));
}
