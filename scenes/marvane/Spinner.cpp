/*
 * Spinners start within 150 units of the origin and steer by a weak spring and the nearest
 * Trailers and Spinners. Each carries a motion frame along its velocity, and its six satellites
 * orbit within that frame. A size of 0 keeps the flicker draw from ever showing a Spinner.
 */
#include "Spinner.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "SpinnerSatellite.h"

#include <new>

namespace {
constexpr float startRange = 150.0f;
constexpr float pi = 3.1415927f;
} // namespace

// velocity belongs to the base class, so it exists before frame stores its address, and that
// address stays valid for the Spinner's whole life.
Spinner::Spinner() : frame(&velocity)
{
    position = randomOffset(startRange);
    size = 0.0f;
    maxSpeed = 70.0f;
    linkInto(marvaneElements.spinners);
}

void Spinner::integrate()
{
    SceneElement::integrate();
    // The frame turns after the step, so satellites walked later this frame see the new heading.
    updateMotionFrame(&frame);
}

void Spinner::steer()
{
    MarvaneElements& m = marvaneElements;
    acceleration = position * -0.08f;
    takeSnapshot(m.trailers, &m.trailerSnapshot);
    nearestForce(this, &m.trailerSnapshot, 10000.0f, 1);
    nearestForce(this, &m.trailerSnapshot, -90000.0f, 2);
    takeSnapshot(m.spinners, &m.spinnerSnapshot);
    nearestForce(this, &m.spinnerSnapshot, -90000.0f, 2);
}

void Spinner::spawn()
{
    if (childCount != 0)
        return;
    for (int i = 0; i < satelliteCount; ++i)
        new (std::nothrow) SpinnerSatellite(*this, static_cast<float>(i) * pi / 3.0f);
    childCount = 1;
}

// Nothing to draw: only the satellites and their tails show.
void frameSpinners(RasterizerBase*)
{
    forEachElement<Spinner>(marvaneElements.spinners, [](Spinner& s) {
        s.steer();
        s.integrate();
        s.spawn();
        s.update();
    });
}
