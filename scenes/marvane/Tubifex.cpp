/*
 * Tubifex heads start within 5 units of (200, 0, 0), but their spring pulls towards the origin.
 * They are pulled towards and pushed from the nearest other Tubifex, and pushed hard away from
 * Trailers. Each head makes one TubifexSegment, which then grows the rest of the chain. Nothing
 * here marks a head dead.
 */
#include "Tubifex.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "TubifexSegment.h"

#include <new>

namespace {
constexpr Vec3 home = {200.0f, 0.0f, 0.0f};
constexpr float startRange = 5.0f;
constexpr int tubifexTexture = 107;
} // namespace

Tubifex::Tubifex()
{
    position = home + randomOffset(startRange);
    size = 4.5f;
    maxSpeed = 100.0f;
    colour = {0.3529f, 1.0f, 0.3529f};
    flickerStep = 0.0f;
    flickerFloor = 0.6f;
    linkInto(marvaneElements.tubifex);
}

void Tubifex::steer()
{
    MarvaneElements& m = marvaneElements;
    acceleration = position * -0.25f;
    takeSnapshot(m.tubifex, &m.tubifexSnapshot);
    nearestForce(this, &m.tubifexSnapshot, 20000.0f, 1);
    nearestForce(this, &m.tubifexSnapshot, -90000.0f, 2);
    takeSnapshot(m.trailers, &m.trailerSnapshot);
    // The Trailer push is over 50 times stronger than any other force on a head.
    nearestForce(this, &m.trailerSnapshot, -5000000.0f, 3);
}

// The first link only needs this head as its parent; the head keeps no pointer to it.
void Tubifex::spawn()
{
    if (childCount != 0)
        return;
    new (std::nothrow) TubifexSegment(this);
    // This is set even if the allocation failed, so a head that missed its chain stays without
    // one.
    childCount = 1;
}

void frameTubifex(RasterizerBase* rasterizer)
{
    glowState(rasterizer, tubifexTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.tubifex);
    forEachElement<Tubifex>(marvaneElements.tubifex, [](Tubifex& t) {
        t.integrate();
        t.steer();
        t.spawn();
        t.update();
    });
}
