/*
 * Meteors start within 30 units of the origin and are pulled back by a spring. They are steered by
 * the nearest Worm and Meteor, and each one throws three embers a frame, which are the only
 * visible part.
 */
#include "Meteor.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "MeteorEmber.h"

#include <new>

namespace {
constexpr float startRange = 30.0f;
constexpr int embersPerFrame = 3;
} // namespace

Meteor::Meteor()
{
    position = randomOffset(startRange);
    maxSpeed = 30.0f;
    linkInto(marvaneElements.meteors);
}

void Meteor::steer()
{
    MarvaneElements& m = marvaneElements;
    // The assignment restarts the acceleration each frame from the spring before the neighbour
    // forces act. For example, a Meteor at (30, 0, 0) gets (-15, 0, 0).
    acceleration = position * -0.5f;
    // The snapshot buffers are shared with other classes' steering, so each is refilled right
    // before use.
    takeSnapshot(m.worms, &m.wormSnapshot);
    nearestForce(this, &m.wormSnapshot, 4000.0f, 1);
    takeSnapshot(m.meteors, &m.meteorSnapshot);
    nearestForce(this, &m.meteorSnapshot, -34000.0f, 2);
}

void Meteor::spawn()
{
    // A failed allocation just skips that ember. The constructor links each ember into its list,
    // so the pointer needn't be kept.
    for (int i = 0; i < embersPerFrame; ++i)
        new (std::nothrow) MeteorEmber(*this);
}

// Nothing to draw: only the embers show.
void frameMeteors(RasterizerBase*)
{
    forEachElement<Meteor>(marvaneElements.meteors, [](Meteor& m) {
        m.integrate();
        m.steer();
        m.spawn();
    });
}
