/*
 * A fixed table of up to 512 star slots, with a square matrix of squared distances between slots
 * and a list of five neighbours for each slot. addStar reuses the lowest free slot and resets its
 * distances. findNeighbours measures one slot against all others and keeps the five nearest.
 * removeStar frees a slot and drops it from every neighbour list. Every query returns the same
 * queryBuffer, which the next query overwrites.
 */
#include "NeighbourTable.h"

#include "NodeVectors.h"
#include "Star.h"

#include <algorithm>
#include <iterator>

namespace {
// This marks pairs not yet measured; it is larger than selfDistance, so an unmeasured pair never
// reads as near.
constexpr float freshDistance = 1e9f;
constexpr float pointTooClose = 0.001f;

float squaredDistance(const Vec3& a, const Vec3& b)
{
    Vec3 d = a - b;
    return dot(d, d);
}

// A point on (or all but on) a star does not count as near it.
float squaredDistanceToPoint(const Vec3& star, const Vec3& point)
{
    float d = squaredDistance(star, point);
    return d < pointTooClose ? NeighbourTable::selfDistance : d;
}
} // namespace

NeighbourTable::NeighbourTable()
{
    for (Slot& slot : slots) {
        slot.star = nullptr;
        std::fill(std::begin(slot.neighbours), std::end(slot.neighbours), noSlot);
    }
}

bool NeighbourTable::holdsStar(int slot) const
{
    return slot >= 0 && slot < usedSlotCount && slots[slot].star;
}

int NeighbourTable::addStar(Star* star)
{
    int slot = 0;
    // The lowest free slot is taken, filling holes left by removeStar before the used range grows.
    while (slot < usedSlotCount && slots[slot].star)
        ++slot;
    // The scan stops at usedSlotCount, so this is reached only when all 512 slots are in use.
    if (slot == capacity)
        return noSlot;
    if (slot == usedSlotCount)
        ++usedSlotCount;
    slots[slot].star = star;
    std::fill(std::begin(slots[slot].neighbours), std::end(slots[slot].neighbours), noSlot);
    // Both the row and the column are cleared across all 512 slots, so no distance from an earlier
    // star in this slot survives.
    for (int j = 0; j < capacity; ++j) {
        distances[slot][j] = freshDistance;
        distances[j][slot] = freshDistance;
    }
    return slot;
}

void NeighbourTable::removeStar(int slot)
{
    if (!holdsStar(slot))
        return;
    slots[slot].star = nullptr;
    std::fill(std::begin(slots[slot].neighbours), std::end(slots[slot].neighbours), noSlot);
    // Other slots' lists lose this slot; their distances to it are left as they were.
    for (int i = 0; i < usedSlotCount; ++i)
        std::replace(std::begin(slots[i].neighbours), std::end(slots[i].neighbours), slot, noSlot);
}

void NeighbourTable::findNeighbours(int a)
{
    if (!holdsStar(a))
        return;
    const Vec3& here = slots[a].star->position;
    int count = 0;
    for (int j = 0; j < usedSlotCount; ++j) {
        if (!slots[j].star)
            continue;
        // Giving itself 1e8 sorts a slot after every real star. With two stars, for example, the
        // list becomes other, self, -1, -1, -1.
        float d = j == a ? selfDistance : squaredDistance(here, slots[j].star->position);
        distances[a][j] = d;
        distances[j][a] = d;
        // Only the slot number is needed while sorting, so the star is left null here.
        queryBuffer[count++] = {nullptr, j, d};
    }
    // std::sort is not stable, so stars at equal distance may come in either order.
    std::sort(queryBuffer, queryBuffer + count,
              [](const NeighbourHit& x, const NeighbourHit& y) { return x.distance < y.distance; });
    for (int i = 0; i < neighboursPerSlot; ++i)
        slots[a].neighbours[i] = i < count ? queryBuffer[i].slot : noSlot;
}

const NeighbourHit* NeighbourTable::neighboursOf(int slot, int* count)
{
    *count = 0;
    if (!holdsStar(slot))
        return queryBuffer;
    for (int index : slots[slot].neighbours) {
        if (index != noSlot && slots[index].star)
            queryBuffer[(*count)++] = {slots[index].star, index, distances[slot][index]};
    }
    return queryBuffer;
}

const NeighbourHit* NeighbourTable::starsWithin(const Vec3& point, float squaredRadius, int* count)
{
    *count = 0;
    for (int j = 0; j < usedSlotCount; ++j) {
        if (!slots[j].star)
            continue;
        // A star within squared distance 0.001 of the point reads as 1e8, so it is left out unless
        // squaredRadius exceeds that.
        float d = squaredDistanceToPoint(slots[j].star->position, point);
        if (d < squaredRadius)
            queryBuffer[(*count)++] = {slots[j].star, j, d};
    }
    return queryBuffer;
}
