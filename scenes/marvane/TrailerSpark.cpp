/*
 * Sparks start just behind their Trailer with 90% of its velocity and a colour fixed at birth from
 * a hue that cycles with scene time. They slow by 5% a frame and sparkle more after a quarter of
 * their 2.5 to 3 second life. They darken after half their life, are marked dead at the end of it,
 * and are pruned after the walk.
 */
#include "TrailerSpark.h"

#include "Colour.h"
#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "Trailer.h"

#include <cmath>

namespace {
constexpr float lifetimeScale = 1.5259255e-5f; // rand() to 0..0.5 s
constexpr float smallestSize = 0.05f;
constexpr int sparkTexture = 104;

// The hue cycles with scene time; hsvToRgb wraps a negative cosine into 0..1.
Rgb sparkColour(float huePhase)
{
    // Saturation and value are fixed, so sparks born in one instant from one Trailer share a
    // colour.
    const Vec3 hsv = {std::cos(static_cast<float>(frameTimer.sceneTime) + huePhase), 0.5f, 0.66f};
    Vec3 rgb;
    hsvToRgb(&rgb, &hsv);
    return {rgb.x, rgb.y, rgb.z};
}
} // namespace

TrailerSpark::TrailerSpark(const Trailer& trailer)
{
    // A Trailer moving at speed 100 leaves its spark 2.5 units behind.
    position = trailer.position - trailer.velocity * 0.025f;
    velocity = trailer.velocity * 0.9f;
    size = 3.2f;
    maxSpeed = 64.0f;
    lifetime = 2.5f + static_cast<float>(sceneRand()) * lifetimeScale;
    colour = sparkColour(trailer.huePhase);
    flickerStep = 0.1f;
    flickerFloor = 0.75f;
    linkInto(marvaneElements.trailerSparks);
}

void TrailerSpark::steer()
{
    velocity = velocity * 0.95f;
}

void TrailerSpark::update()
{
    age += frameTimer.frameDelta;
    if (size < smallestSize || age > lifetime)
        dead = true;
    // With a lifetime of 2.8, the wider flicker starts at 0.7 s and the 3% a frame dimming at 1.4
    // s.
    if (age > lifetime / 4.0f) {
        flickerStep = 0.33f;
        flickerFloor = 0.25f;
    }
    if (age > lifetime / 2.0f)
        colour = colour * 0.97f;
}

void frameTrailerSparks(RasterizerBase* rasterizer)
{
    glowState(rasterizer, sparkTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.trailerSparks);
    forEachElement<TrailerSpark>(marvaneElements.trailerSparks, [](TrailerSpark& s) {
        s.integrate();
        s.steer();
        s.update();
    });
    pruneIfAny(&marvaneElements.trailerSparks);
}
