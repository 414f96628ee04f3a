#pragma once
#include "Vec3.h"

class Star;

// One result of a table query: a star (or, while neighbours are sorted, only its slot) and
// its squared distance.
struct NeighbourHit
{
    Star* star;
    int slot;
    float distance;
};

// Which star of the field is near which: every live star has a slot, the table keeps the
// squared distances between slots and each slot's five nearest other slots. Distances are
// squared everywhere. Queries write to one shared buffer, so a result is used before the next
// query.
class NeighbourTable
{
  public:
    static constexpr int capacity = 512;
    static constexpr int neighboursPerSlot = 5;
    static constexpr int noSlot = -1;
    static constexpr float selfDistance = 1e8f;

    NeighbourTable();

    // The slot of a new star; noSlot once all 512 are taken, and the star then stays out of
    // the table.
    int addStar(Star* star);
    void removeStar(int slot);
    void findNeighbours(int slot);
    // The slot's neighbours that still hold a star, nearest first.
    const NeighbourHit* neighboursOf(int slot, int* count);
    // Every star nearer to the point than the square root of squaredRadius, in slot order.
    const NeighbourHit* starsWithin(const Vec3& point, float squaredRadius, int* count);

    int usedSlots() const { return usedSlotCount; }
    const int* neighbourSlots(int slot) const { return slots[slot].neighbours; }
    float distance(int a, int b) const { return distances[a][b]; }

  private:
    struct Slot
    {
        Star* star;
        int neighbours[neighboursPerSlot];
    };

    bool holdsStar(int slot) const;

    int usedSlotCount = 0;
    Slot slots[capacity];
    float distances[capacity][capacity];
    NeighbourHit queryBuffer[capacity];
};
