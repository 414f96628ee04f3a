#include "Glide2Vertex.h"

#include <cmath>

namespace {
// The card's vertex registers keep 12 integer bits: coordinates wrap at 4096 pixels, so a
// snapping constant added by the caller falls away.
constexpr float registerSpan = 4096.0f;

float inRegister(float v)
{
    return v - registerSpan * std::floor(v / registerSpan);
}
} // namespace

CoreVertex coreVertexOf(const GrVertex& v)
{
    return {inRegister(v.x), inRegister(v.y), v.oow, v.r, v.g, v.b, v.a,
            v.tmuvtx[0].sow, v.tmuvtx[0].tow};
}
