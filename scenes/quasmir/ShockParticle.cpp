/*
 * Builds the black hole's shock ring. buildRingDirections fills 32 vectors of length 0.01, 11.25
 * degrees apart in the y = 0 plane. releaseShockRing creates one particle per direction, placed at
 * that direction and moving at 250 times it. frameShockParticles draws the list, then integrates,
 * updates and spawns a trail for each particle, then prunes. Each update raises the shared
 * shockRadius to the particle's distance; a particle passing 33 resets it to 0, though a later
 * particle in the same walk may raise it again.
 */
#include "ShockParticle.h"

#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "ShockTrail.h"

#include <cmath>

namespace {
constexpr float directionLength = 0.01f;
constexpr double degreesPerDirection = 11.25;
constexpr float ringSpeedFactor = 250.0f;
constexpr float fadePerFrame = 0.9997f;
constexpr float growingWithin = 12.0f;
constexpr float ringEnd = 33.0f;
constexpr float shrinkPerFrame = 0.91f;
constexpr double pi = 3.14159265358979;
} // namespace

ShockParticle::ShockParticle(const Vec3& direction)
{
    size = 1.0f;
    maxSpeed = 160.0f;
    brightness = 1.0f;
    flicker = 0.1f;
    minBrightness = 0.7f;
    colour = {1.0f, 0.9804f, 0.9608f};
    position = direction;
    velocity = direction * ringSpeedFactor;
    linkInto(&quasmirNodes.shockParticles);
}

void ShockParticle::update()
{
    float d = length(position);
    distance = d;
    if (d >= quasmirNodes.shockRadius)
        quasmirNodes.shockRadius = d;
    // The colour is scaled by fade, and fade itself shrinks each update, so the dimming speeds up
    // over time.
    colour = colour * fade;
    fade *= fadePerFrame;
    if (d < growingWithin) {
        // Below distance 12 the size grows linearly. It is 0.8 at the centre, 2.4 at distance 10,
        // and about 2.72 just inside 12.
        size = 0.16f * d + 0.8f;
        return;
    }
    if (d > ringEnd) {
        dead = 1;
        quasmirNodes.shockRadius = 0.0f;
        return;
    }
    size *= shrinkPerFrame;
}

void ShockParticle::spawn()
{
    new ShockTrail(*this);
}

void buildRingDirections()
{
    for (int i = 0; i < QuasmirNodes::ringDirectionCount; ++i) {
        double angle = i * degreesPerDirection * pi / 180.0;
        float c = static_cast<float>(std::cos(angle));
        float s = static_cast<float>(std::sin(angle));
        quasmirNodes.ringDirections[i] = {directionLength * c, 0.0f, directionLength * s};
    }
}

void releaseShockRing()
{
    for (const Vec3& direction : quasmirNodes.ringDirections)
        new ShockParticle(direction);
}

void frameShockParticles(RasterizerBase* rasterizer)
{
    selectGlowTexture(rasterizer);
    drawNodeList(rasterizer, quasmirNodes.shockParticles);
    for (EffectNode* node = quasmirNodes.shockParticles; node; node = node->next) {
        node->integrate();
        node->update();
        node->spawn();
    }
    pruneNodeList(&quasmirNodes.shockParticles);
}
