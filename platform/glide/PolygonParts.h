#pragma once
#include "PolygonSetup.h"

#include <cstdint>
#include <vector>

// Where a queued polygon's parts lie in the lists of PolygonParts.
struct PolygonRecord
{
    ClipRect bounds;
    std::uint32_t firstEdge;
    std::uint32_t firstFanLine;
    std::uint32_t firstPlane;
    int edgeCount;
    int fanLineCount;
};

// The edges, fan lines and planes of the polygons queued for drawing, each kind in one list for
// all of them, so that polygons of any size are kept without a fixed room of the largest and a
// frame allocates nothing once the lists have grown.
class PolygonParts
{
  public:
    PolygonRecord add(const PolygonSetup& p);
    // Valid until the next add or clear.
    PolygonShape shape(const PolygonRecord& r) const;
    void clear();
    // The parts were written by another thread than the one that draws them: they are fetched
    // ahead of drawing.
    void prefetch(const PolygonRecord& r) const;

  private:
    std::vector<PolygonEdge> edges;
    std::vector<FanLine> fanLines;
    std::vector<AttributePlanes> planes;
};
