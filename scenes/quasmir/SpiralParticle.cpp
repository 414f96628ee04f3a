/*
 * Base for accretion-disk matter. steer moves the particle along aroundVerticalAxis of its
 * position, scaled by frame time and by 1 + phase/2 so it speeds up with age. It also flattens y
 * by 2.5% a step and rescales the position to a radius of (1 - phase) * 34, e.g. 17 at phase 0.5.
 * drawTrail draws the particle and a ring buffer of past places.
 */
#include "SpiralParticle.h"

#include "FrameTimer.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr float spiralSpeed = 18.0f;
constexpr float settling = 0.975f;
constexpr float startRadius = 34.0f;

} // namespace

SpiralParticle::SpiralParticle(float x, float y, float z)
{
    lifetime = spiralLifetime;
    brightness = 1.0f;
    flicker = 0.0f;
    minBrightness = 1.0f;
    position = {x, y, z};
    radius = length(position);
    std::fill(std::begin(trail), std::end(trail), position);
}

void SpiralParticle::steer()
{
    float f = (0.5f * phase + 1.0f) * frameTimer.frameDelta * spiralSpeed;
    Vec3 t = aroundVerticalAxis(position);
    position.x += f * t.x;
    position.z += f * t.z;
    position.y *= settling;
    radius = (1.0f - phase) * startRadius;
    // At the very centre the particle has no direction left to scale along.
    position = withLength(position, radius);
}

void SpiralParticle::drawTrail(RasterizerBase* rasterizer, float scale, float level,
                               const TrailFade& fade)
{
    const Vec3 ownPosition = position;
    const Vec3 ownColour = colour;
    float red = level * ownColour.x;
    float green = level * ownColour.y;
    float blue = level * ownColour.z;
    // The first pass draws the particle in its own colour. Each later pass draws the place set at
    // the end of the previous pass, scaled by level and one more fade. The eighth place set is
    // never drawn.
    for (int k = 0; k < trailLength; ++k) {
        EffectNode::drawScaled(rasterizer, scale);
        position = trail[(trailIndex + k) % trailLength];
        red *= fade.red;
        green *= fade.green;
        blue *= fade.blue;
        colour = {red, green, blue};
    }
    position = ownPosition;
    colour = ownColour;
    // Stepping the index back overwrites the oldest slot with the current place. On the next
    // frame, reading upwards from trailIndex then runs from newest to oldest.
    trailIndex = (trailIndex + trailLength - 1) % trailLength;
    trail[trailIndex] = position;
}

bool insideShockRing(float radius)
{
    return radius < quasmirNodes.shockRadius;
}
