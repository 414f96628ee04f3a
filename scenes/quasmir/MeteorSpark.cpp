/*
 * Meteor sparks live in quasmirNodes.meteorSparks. The constructor places each spark near the
 * meteor and gives it a velocity from that offset plus half the meteor's velocity. Each frame,
 * frameMeteorSparks draws the list, then integrates and updates each spark before pruning.
 */
#include "MeteorSpark.h"

#include "FrameTimer.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "SceneRandom.h"

namespace {
constexpr int sparkTexture = 201;
constexpr float spray = 0.01f;
constexpr float sprayToSpeed = 120.0f;
constexpr float meteorSpeedShare = 0.5f;
constexpr float faded = 5.0f / 255.0f;
} // namespace

MeteorSpark::MeteorSpark(const EffectNode& meteor)
{
    size = 0.225f + 0.1f * unitRandom();
    maxSpeed = 35.0f;
    lifetime = 1.1f + 0.1f * unitRandom();
    brightness = 1.0f;
    flicker = 0.3f;
    minBrightness = 0.5f;
    colour.x = 0.9999f;
    colour.y = 0.7f + 0.1f * unitRandom();
    colour.z = 0.3f + 0.2f * unitRandom();
    position.x = meteor.position.x + spray * signedUnitRandom();
    position.y = meteor.position.y + spray * signedUnitRandom();
    position.z = meteor.position.z + spray * signedUnitRandom();
    // The offset is at most 0.01 per axis, which gives at most 1.2 per axis of outward velocity on
    // top of half the meteor's velocity.
    velocity = (position - meteor.position) * sprayToSpeed + meteor.velocity * meteorSpeedShare;
    linkInto(&quasmirNodes.meteorSparks);
}

void MeteorSpark::update()
{
    age += frameTimer.frameDelta;
    // Blue fades faster than green, so yellow turns red. Once blue drops below 5/255, green and
    // red fade as well.
    colour.z *= 0.9f;
    colour.y *= 0.95f;
    if (colour.z < faded) {
        colour.y *= 0.9f;
        colour.x *= 0.95f;
    }
    // The spark dies after its lifetime of 1.1 to 1.2 seconds, or sooner once red has faded.
    if (age > lifetime || colour.x < faded)
        dead = 1;
}

void frameMeteorSparks(RasterizerBase* rasterizer)
{
    selectNodeTexture(rasterizer, sparkTexture);
    drawNodeList(rasterizer, quasmirNodes.meteorSparks);
    for (EffectNode* spark = quasmirNodes.meteorSparks; spark; spark = spark->next) {
        spark->integrate();
        spark->update();
    }
    pruneNodeList(&quasmirNodes.meteorSparks);
}
