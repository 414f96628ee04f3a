/*
 * Appends each queued polygon's edges, fan lines and planes to shared vectors and returns their
 * offsets and counts. shape turns a record back into pointers, and clear empties the lists; the
 * vectors keep their capacity.
 */
#include "PolygonParts.h"

#include <cstddef>
#include <xmmintrin.h>

namespace {
constexpr std::size_t cacheLine = 64;

void prefetchBytes(const void* from, std::size_t bytes)
{
    const char* p = static_cast<const char*>(from);
    // Touches one address per 64-byte step from the start, hinting each line into all cache
    // levels.
    for (std::size_t at = 0; at < bytes; at += cacheLine)
        _mm_prefetch(p + at, _MM_HINT_T0);
}
} // namespace

PolygonRecord PolygonParts::add(const PolygonSetup& p)
{
    // The offsets are taken before inserting, so they point at this polygon's first elements.
    const PolygonRecord r = {p.bounds,
                             static_cast<std::uint32_t>(edges.size()),
                             static_cast<std::uint32_t>(fanLines.size()),
                             static_cast<std::uint32_t>(planes.size()),
                             p.edgeCount,
                             p.fanLineCount};
    edges.insert(edges.end(), p.edges, p.edges + p.edgeCount);
    fanLines.insert(fanLines.end(), p.fanLines, p.fanLines + p.fanLineCount);
    planes.insert(planes.end(), p.planes, p.planes + p.fanLineCount + 1);
    return r;
}

PolygonShape PolygonParts::shape(const PolygonRecord& r) const
{
    // These are pointers into the vectors; an add that grows a vector moves the data they point
    // to.
    return {r.bounds,       edges.data() + r.firstEdge,
            r.edgeCount,    fanLines.data() + r.firstFanLine,
            r.fanLineCount, planes.data() + r.firstPlane};
}

void PolygonParts::clear()
{
    edges.clear();
    fanLines.clear();
    planes.clear();
}

void PolygonParts::prefetch(const PolygonRecord& r) const
{
    prefetchBytes(edges.data() + r.firstEdge, r.edgeCount * sizeof(PolygonEdge));
    prefetchBytes(fanLines.data() + r.firstFanLine, r.fanLineCount * sizeof(FanLine));
    prefetchBytes(planes.data() + r.firstPlane, (r.fanLineCount + 1) * sizeof(AttributePlanes));
}
