/*
 * Sets up a sky star, linked into its nebula's list, with brightness and its floor both 1 and no
 * flicker. While those fields keep these values, flickerStep returns 1, so drawAsPoint shades the
 * colour by 0.85 × intensity.
 */
#include "NebulaStar.h"

#include "RasterizerBase.h"

namespace {
constexpr float pointShade = 0.85f;
}

NebulaStar::NebulaStar(EffectNode** list, const Vec3& at, float starSize, const Vec3& starColour)
{
    position = at;
    size = starSize;
    colour = starColour;
    brightness = 1.0f;
    minBrightness = 1.0f;
    flicker = 0.0f;
    linkInto(list);
}

void NebulaStar::drawAsPoint(RasterizerBase* rasterizer)
{
    float k = pointShade * flickerStep() * intensity;
    Vertex point = {position.x,   position.y, position.z, colour.x * k, colour.y * k,
                    colour.z * k, 1.0f,       0.0f,       0.0f};
    rasterizer->drawPoint(&point);
}
