#include "PolygonParts.h"

PolygonRecord PolygonParts::add(const PolygonSetup& p)
{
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
