/*
 * Turns a point into an HSV colour by sampling octave noise four times, each at a differently
 * scaled and shifted copy of the point. The four samples shape brightness, hue shift, saturation
 * and dark lanes. The hue offset is drawn from the scene random source on the first call and kept
 * until resetNebulaColour clears it.
 */
#include "NebulaColour.h"

#include "GradientNoise.h"
#include "SceneRandom.h"

#include <algorithm>
#include <cmath>

namespace {
struct HueOffset
{
    bool drawn = false;
    double value = 0.0;
};

HueOffset hueOffset;

double runHueOffset()
{
    if (!hueOffset.drawn) {
        hueOffset.value = sceneRand() / 32767.0;
        hueOffset.drawn = true;
    }
    return hueOffset.value;
}
} // namespace

Vec3 nebulaColour(const Vec3* p)
{
    double x = p->x;
    double y = p->y;
    double z = p->z;
    double t1 = octaveNoise(x, y, z);
    // (cos + 1) / 2 lies in 0..1; after subtracting 0.3333 and clamping at zero, the factor 1.5
    // gives 0..1.0. For example, cos = 1 gives 1.5 * 0.6667 = 1.0, and any cos below about -1/3
    // gives 0.
    double amount = 1.5 * std::max(0.0, (std::cos(4.0 * t1) + 1.0) / 2.0 - 0.3333);
    double t2 = octaveNoise(2.11 * x + 3.0, 2.11 * y + 14.0, 2.11 * z + 8.9);
    double hueShift = 0.4 * std::sin(2.5 * t2);
    double t3 = octaveNoise(1.141 * x + 31.0, 1.141 * y - 14.0, 1.141 * z + 58.9);
    double saturation = (std::sin(4.0 * t3) + 1.0) * 0.25;
    double t4 = octaveNoise(-1.6 * x, -1.6 * y, -1.6 * z);
    // lanes lies in 0..0.2, so the factor (1 - 5 * lanes) below runs from 1 down to 0 and cuts
    // dark lanes into the clouds.
    double lanes = std::max(0.0, (std::sin(4.0 * t4) + 1.0) / 2.0 - 0.8);
    // A larger hue shift in either direction dims the colour: at |hueShift| = 0.4, the most sin
    // allows, the value drops to 60 %.
    double value = (1.0 - std::fabs(hueShift)) * (1.0 - 5.0 * lanes) * amount;
    return {static_cast<float>(hueShift + runHueOffset()), static_cast<float>(saturation),
            static_cast<float>(value)};
}

void resetNebulaColour()
{
    hueOffset = HueOffset{};
}
