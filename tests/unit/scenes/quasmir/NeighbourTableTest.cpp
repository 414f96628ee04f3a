/*
 * Tests a neighbour table that gives each new Star a slot, keeps a table of squared distances
 * between slots and holds a nearest-first list of five neighbour slots per slot. The fixture
 * starts every test with a fresh table, so stars made by starsAt take slots 0, 1, 2 and so on in
 * the order given. findNeighbours fills one slot's list and its row and column, starsWithin
 * searches around any point, and deleting a star frees its slot for the next Star.
 */
#include "QuasmirFixture.h"
#include "Star.h"

#include <algorithm>

namespace {
// Number of slots the table offers; the last test fills every one of them.
constexpr int tableSlots = 512;

class NeighbourTableTest : public QuasmirTest
{
  protected:
    // The table is made in the fixture's SetUp, so it is never null here.
    NeighbourTable& table() { return *quasmirNodes.neighbours; }

    // Stars on the x axis at the given places, in slot order.
    std::vector<Star*> starsAt(const std::vector<float>& xs)
    {
        std::vector<Star*> made;
        for (float x : xs) {
            // Constructing a Star registers it in the table at the lowest free slot.
            Star* star = new Star;
            star->position = {x, 0.0f, 0.0f};
            made.push_back(star);
        }
        return made;
    }

    // Copies all five entries of a slot's list, including unfilled ones, which read noSlot.
    std::vector<int> neighbourSlots(int slot)
    {
        const int* n = table().neighbourSlots(slot);
        return {n, n + NeighbourTable::neighboursPerSlot};
    }

    void deleteStar(Star* star)
    {
        // Marking the star dead and pruning the star list releases its slot, as the removal test
        // shows.
        star->dead = 1;
        pruneNodeList(&quasmirNodes.stars);
    }
};
} // namespace

TEST_F(NeighbourTableTest, FreshlyRegisteredStarReportsNoNeighbours)
{
    std::vector<Star*> stars = starsAt({0, 1, 2});
    int count = -1;
    table().neighboursOf(stars[2]->slot, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(neighbourSlots(stars[2]->slot), std::vector<int>(5, NeighbourTable::noSlot));
    // Its row and column hold 1e9 until its neighbours are found.
    for (int other : {0, 1, 2, tableSlots - 1}) {
        EXPECT_EQ(table().distance(stars[2]->slot, other), 1e9f) << other;
        EXPECT_EQ(table().distance(other, stars[2]->slot), 1e9f) << other;
    }
}

TEST_F(NeighbourTableTest, FindNeighboursListsTheFiveNearestOtherSlotsNearestFirst)
{
    // Slot 0 sits at x = 0, so the squared distances to slots 1 to 6 are 441, 9, 100, 1, 225 and
    // 36; sorted, that gives slots 4, 2, 6, 3, 5, and slot 1 is dropped.
    std::vector<Star*> stars = starsAt({0, 21, 3, 10, 1, 15, 6});
    table().findNeighbours(stars[0]->slot);
    EXPECT_EQ(neighbourSlots(stars[0]->slot), (std::vector<int>{4, 2, 6, 3, 5}));
    int count = 0;
    const NeighbourHit* hits = table().neighboursOf(stars[0]->slot, &count);
    ASSERT_EQ(count, 5);
    const float squared[] = {1, 9, 36, 100, 225};
    for (int i = 0; i < count; ++i) {
        EXPECT_FLOAT_EQ(hits[i].distance, squared[i]) << i;
        EXPECT_EQ(hits[i].star->slot, hits[i].slot) << i;
    }
    // Finding slot 0's neighbours also fills its column: slot 3 at x = 10 is 100 away.
    EXPECT_FLOAT_EQ(table().distance(3, 0), 100.0f);
}

TEST_F(NeighbourTableTest, SlotZeroIsReportedAsANeighbour)
{
    // Slot 1 at x = 50 has slot 0 at x = 49 nearest, at squared distance 1, so slot 0 must not be
    // taken for an empty entry.
    std::vector<Star*> stars = starsAt({49, 50, 100, 101, 102, 103});
    table().findNeighbours(stars[1]->slot);
    EXPECT_EQ(neighbourSlots(stars[1]->slot)[0], 0);
}

TEST_F(NeighbourTableTest, WithFewStarsTheRestOfTheListStaysEmpty)
{
    std::vector<Star*> stars = starsAt({0, 2, 5});
    table().findNeighbours(stars[0]->slot);
    // Its own slot sorts last with the distance 1e8.
    EXPECT_EQ(neighbourSlots(stars[0]->slot),
              (std::vector<int>{1, 2, 0, NeighbourTable::noSlot, NeighbourTable::noSlot}));
}

TEST_F(NeighbourTableTest, RemovedSlotIsListedByNoSlotAndIsTakenAgainFirst)
{
    std::vector<Star*> stars = starsAt({0, 1, 2, 3});
    for (Star* star : stars)
        table().findNeighbours(star->slot);
    deleteStar(stars[1]);
    for (int slot : {0, 2, 3}) {
        std::vector<int> listed = neighbourSlots(slot);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 1), 0) << slot;
    }
    Star* next = new Star;
    // The freed slot 1 is reused before the never-used slot 4, so the count of used slots stays at
    // 4.
    EXPECT_EQ(next->slot, 1);
    EXPECT_EQ(table().usedSlots(), 4);
}

struct WithinCase
{
    const char* name;
    Vec3 point;
    float squaredRadius;
    std::vector<int> slots;
};

// Stars at x = 0, 10, 5, 3 take slots 0 to 3; a point counts as on a star at squared distance
// 0.0009 but not at 0.0016, as the last two cases show.
const WithinCase withinCases[] = {
    {"zero radius finds nothing", {0.5f, 0, 0}, 0.0f, {}},
    {"a star on the point is not found", {0, 0, 0}, 1.0f, {}},
    {"nearer than the radius, in slot order", {4.5f, 0, 0}, 4.0f, {2, 3}},
    {"exactly at the radius is outside", {2, 0, 0}, 1.0f, {}},
    {"just inside the radius", {2, 0, 0}, 1.01f, {3}},
    {"a point 0.03 off a star is on it", {0.03f, 0, 0}, 1.0f, {}},
    {"a point 0.04 off a star is near it", {0.04f, 0, 0}, 1.0f, {0}},
};

TEST_F(NeighbourTableTest, StarsWithinFindsStarsStrictlyInsideTheRadiusAndNotOnThePoint)
{
    starsAt({0, 10, 5, 3});
    for (const WithinCase& c : withinCases) {
        int count = -1;
        const NeighbourHit* hits = table().starsWithin(c.point, c.squaredRadius, &count);
        std::vector<int> found;
        for (int i = 0; i < count; ++i)
            found.push_back(hits[i].slot);
        EXPECT_EQ(found, c.slots) << c.name;
    }
}

TEST_F(NeighbourTableTest, AFullTableTurnsAwayMoreStarsAndStaysWhole)
{
    std::vector<float> xs(tableSlots);
    for (int i = 0; i < tableSlots; ++i)
        xs[i] = static_cast<float>(i);
    std::vector<Star*> stars = starsAt(xs);
    EXPECT_EQ(stars.back()->slot, tableSlots - 1);
    // With every slot taken, the extra star gets noSlot and is left out of searches, so slot 0's
    // nearest stays slot 1 at x = 1 rather than the extra at x = 0.5.
    Star* extra = new Star;
    extra->position = {0.5f, 0, 0};
    EXPECT_EQ(extra->slot, NeighbourTable::noSlot);
    int count = -1;
    table().neighboursOf(extra->slot, &count);
    EXPECT_EQ(count, 0);
    table().findNeighbours(stars[0]->slot);
    // Deleting the extra star frees no slot, so the table stays full.
    deleteStar(extra);
    EXPECT_EQ(neighbourSlots(stars[0]->slot)[0], 1);
    EXPECT_EQ(table().usedSlots(), tableSlots);
}
