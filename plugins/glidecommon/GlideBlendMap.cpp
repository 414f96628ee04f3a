#include "GlideBlendMap.h"

#include "RasterConstants.h"

namespace {
struct BlendEntry
{
    int factor;
    int glide;
};

// The other buffer's colour is source colour as a destination factor and destination colour
// as a source factor; Glide has one value for both.
constexpr BlendEntry kBlend[] = {
    {BlendZero, 0},
    {BlendOne, 4},
    {BlendSourceColour, 2},
    {BlendDestinationColour, 2},
    {BlendOneMinusSourceColour, 6},
    {BlendOneMinusDestinationColour, 6},
    {BlendSourceAlpha, 1},
    {BlendOneMinusSourceAlpha, 5},
};

constexpr int glideZero = 0;
} // namespace

int glideBlendValue(int factor)
{
    for (const BlendEntry& e : kBlend)
        if (e.factor == factor)
            return e.glide;
    return glideZero;
}
