/*
 * Satellites are placed, not moved: each frame, their position comes from their Spinner's position
 * and frame. They sit on a circle across the direction of travel whose radius is their age, which
 * grows only up to growLimit. Each satellite grows one SpinnerTail, once. The walker draws the
 * whole list, then ages, spawns, places and draws each satellite again, so every satellite shows
 * twice a frame.
 */
#include "SpinnerSatellite.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "Spinner.h"
#include "SpinnerTail.h"

#include <cmath>
#include <new>

namespace {
constexpr double turnRate = 8.0; // radians per second
constexpr int satelliteTexture = 107;
} // namespace

// It starts on its Spinner, where its first orbit step puts it anyway.
SpinnerSatellite::SpinnerSatellite(Spinner& spinner, float phase) : phase(phase)
{
    parent = &spinner;
    depth = spinner.depth + 1;
    position = spinner.position;
    size = 5.0f;
    colour = {1.0f, 0.4313f, 1.0f};
    flickerStep = 0.0f;
    linkInto(marvaneElements.spinnerSatellites);
}

void SpinnerSatellite::integrate()
{
    // The cast holds because the constructor takes a Spinner and stores it as parent.
    const Spinner& spinner = *static_cast<const Spinner*>(parent);
    Vec3 forward, up, side;
    frameAxes(&spinner.frame, &forward, &up, &side);
    // All six turn together with scene time, and their phases keep them pi/3 apart.
    double angle = frameTimer.sceneTime * turnRate + phase;
    // Because the radius equals age, a new satellite spirals out from its Spinner.
    position = spinner.position + up * (age * static_cast<float>(std::cos(angle))) +
               side * (age * static_cast<float>(std::sin(angle)));
}

void SpinnerSatellite::update()
{
    // Replaces the base rule so that age stops near growLimit rather than the lifetime, which
    // fixes the orbit radius near 6.
    if (age < growLimit)
        age += frameTimer.frameDelta;
}

void SpinnerSatellite::spawn()
{
    if (childCount != 0)
        return;
    // spawn runs before integrate, so the tail starts near the satellite's previous position.
    child = new (std::nothrow) SpinnerTail(this);
    childCount = 1;
}

// The second draw, at the position after this frame's step, has a batch of its own.
void frameSpinnerSatellites(RasterizerBase* rasterizer)
{
    glowState(rasterizer, satelliteTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.spinnerSatellites);
    rasterizer->beginPrimitives(PrimitiveQuads);
    forEachElement<SpinnerSatellite>(marvaneElements.spinnerSatellites,
                                     [rasterizer](SpinnerSatellite& s) {
                                         s.update();
                                         s.spawn();
                                         s.integrate();
                                         s.draw(rasterizer);
                                     });
    rasterizer->endPrimitives();
}
