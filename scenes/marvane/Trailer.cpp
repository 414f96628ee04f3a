/*
 * Trailers start within 400 units of the origin and are pulled back by a strong spring. They are
 * pushed away from the nearest Trailer, Worm and Spinner, and each drops one TrailerSpark a frame
 * that takes its hue phase. Nothing here marks a Trailer dead: the base update only counts age.
 */
#include "Trailer.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "TrailerSpark.h"

#include <new>

namespace {
constexpr float roamingRange = 400.0f;
constexpr float huePhaseScale = 1.5259255e-4f;
constexpr int glowTexture = 107;
} // namespace

Trailer::Trailer()
{
    position = randomOffset(roamingRange);
    size = 7.5f;
    maxSpeed = 100.0f;
    colour = {1.0f, 1.0f, 0.8074f};
    flickerStep = 0.2f;
    flickerFloor = 0.7f;
    huePhase = static_cast<float>(sceneRand()) * huePhaseScale;
    linkInto(marvaneElements.trailers);
}

void Trailer::steer()
{
    MarvaneElements& m = marvaneElements;
    // At 400 units, the spring gives an acceleration of 300 back towards the origin.
    acceleration = position * -0.75f;
    takeSnapshot(m.trailers, &m.trailerSnapshot);
    nearestForce(this, &m.trailerSnapshot, -10000.0f, 1);
    takeSnapshot(m.worms, &m.wormSnapshot);
    nearestForce(this, &m.wormSnapshot, -35000.0f, 2);
    takeSnapshot(m.spinners, &m.spinnerSnapshot);
    nearestForce(this, &m.spinnerSnapshot, -3500.0f, 1);
}

void Trailer::spawn()
{
    // The spark links itself into its list, and a failed allocation skips this frame's spark.
    new (std::nothrow) TrailerSpark(*this);
}

void frameTrailers(RasterizerBase* rasterizer)
{
    glowState(rasterizer, glowTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.trailers);
    forEachElement<Trailer>(marvaneElements.trailers, [](Trailer& t) {
        t.integrate();
        t.steer();
        t.spawn();
        t.update();
    });
}
