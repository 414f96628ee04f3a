/*
 * Creates the trail points a shock particle drops. Each point is placed on a circle at roughly the
 * source's distance, with a vertical spread of 2.5% of that radius, and moves with the source's
 * velocity reversed. frameShockTrails draws the list, then integrates and updates each trail, then
 * prunes.
 */
#include "ShockTrail.h"

#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "SceneRandom.h"
#include "ShockParticle.h"
#include "SinCosTables.h"

namespace {
constexpr float ringEnd = 33.0f;
constexpr float pi = 3.14159265358979f;
constexpr float ringThickness = 0.025f;
constexpr float faded = 10.0f / 255.0f;
constexpr int trailTexture = 200;
} // namespace

ShockTrail::ShockTrail(const ShockParticle& source)
{
    size = 0.33f;
    maxSpeed = 65.0f;
    brightness = 1.0f;
    flicker = 0.3f;
    minBrightness = 0.5f;
    intensity = 1.0f;
    // The colour scales with how much of the ring's travel remains. At distance 16.5, e is 1 -
    // 16.5/33 = 0.5, so the trail starts at half brightness.
    float e = 1.0f - source.distance / ringEnd;
    colour.x = (0.8f + 0.2f * unitRandom()) * e;
    colour.y = (0.3882f + 0.2f * unitRandom()) * e;
    colour.z = 0.0f;
    float a = pi * unitRandom();
    float r = (0.95f + 0.05f * unitRandom()) * source.distance;
    position.x = r * tableCos(2.0f * a);
    position.y = r * ringThickness * signedUnitRandom();
    position.z = r * tableSin(2.0f * a);
    velocity = source.velocity * -1.0f;
    linkInto(&quasmirNodes.shockTrails);
}

void ShockTrail::update()
{
    // Green drops 10% an update. Only once it is below 10/255 does red start dropping, and once
    // red is below it too the trail is marked dead.
    colour.y *= 0.9f;
    if (colour.y < faded)
        colour.x *= 0.9f;
    if (colour.x < faded)
        dead = 1;
}

void frameShockTrails(RasterizerBase* rasterizer)
{
    selectNodeTexture(rasterizer, trailTexture);
    drawNodeList(rasterizer, quasmirNodes.shockTrails);
    for (EffectNode* trail = quasmirNodes.shockTrails; trail; trail = trail->next) {
        trail->integrate();
        trail->update();
    }
    pruneNodeList(&quasmirNodes.shockTrails);
}
