/*
 * Drives the worms. Each starts at a random offset and is steered by a pull towards the origin
 * plus forces from the trailer, worm and spinner lists, and each heads one chain of WormSegments.
 * frameWorms draws the list before stepping it, so each frame shows the state from the previous
 * step.
 */
#include "Worm.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "WormSegment.h"

#include <new>

namespace {
constexpr float startRange = 500.0f;
constexpr int wormTexture = 104;
} // namespace

Worm::Worm()
{
    position = randomOffset(startRange);
    size = 14.5f;
    maxSpeed = 80.0f;
    lifetime = 10.0f; // only the base of the segments' spacing
    colour = {1.0f, 0.9804f, 0.9882f};
    flickerStep = 0.2f;
    flickerFloor = 0.6f;
    linkInto(marvaneElements.worms);
}

void Worm::steer()
{
    MarvaneElements& m = marvaneElements;
    // Assigned, not added, so last frame's acceleration is dropped before the three list forces
    // are applied.
    acceleration = position * -0.25f;
    takeSnapshot(m.trailers, &m.trailerSnapshot);
    nearestForce(this, &m.trailerSnapshot, 6000.0f, 1);
    takeSnapshot(m.worms, &m.wormSnapshot);
    nearestForce(this, &m.wormSnapshot, -80000.0f, 2);
    takeSnapshot(m.spinners, &m.spinnerSnapshot);
    nearestForce(this, &m.spinnerSnapshot, -8000.0f, 1);
}

void Worm::spawn()
{
    // childCount allows a single child, so the chain's first segment is made once and later links
    // grow from the segments themselves.
    if (childCount != 0)
        return;
    child = new (std::nothrow) WormSegment(this);
    childCount = 1;
}

void frameWorms(RasterizerBase* rasterizer)
{
    glowState(rasterizer, wormTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.worms);
    forEachElement<Worm>(marvaneElements.worms, [](Worm& w) {
        w.integrate();
        w.steer();
        w.spawn();
        w.update();
    });
}
