/*
 * Grows each supernova node over its lifetime, then ends it by shortening nearby stars' lives and
 * leaving a meteor. Nodes join the scene's supernova list in the constructor. frameSupernovae
 * draws that list with the glow texture, draws it again as a white flickering flash, then updates
 * every node and prunes the dead ones, so a node that ends this frame is still drawn once.
 */
#include "Supernova.h"

#include "FrameTimer.h"
#include "JetParticle.h"
#include "NeighbourTable.h"
#include "NovaMeteor.h"
#include "QuasmirNodes.h"
#include "QuasmirSettings.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"
#include "Star.h"

#include <algorithm>

namespace {
constexpr float novaLifetime = 8.0f;
constexpr float growth = 10.0f;
constexpr float sparksFrom = 0.8f;
constexpr float sparkSpeed = 5.0f;
constexpr float reachInNeighbourDistances = 6.0f;
constexpr float shortenedLife = 6.0f;
constexpr float lifePerSquaredDistance = 0.0025f;
constexpr int flashTexture = 203;
constexpr float flashScale = 0.5f;
} // namespace

Supernova::Supernova()
{
    size = 0.08f;
    lifetime = novaLifetime;
    brightness = 1.0f;
    flicker = 0.1f;
    minBrightness = 0.8f;
    linkInto(&quasmirNodes.supernovae);
}

void Supernova::update()
{
    age += frameTimer.frameDelta;
    // phase runs from 0 to 1 over the lifetime and size follows it: at age 4 s, phase is 0.5 and
    // size is 5.
    phase = age / novaLifetime;
    size = phase * growth;
    // Past phase 0.8 a new spark is made every frame, with a random velocity of up to 5 on each
    // axis.
    if (phase > sparksFrom) {
        JetParticle* spark = new JetParticle(1.0f, 1.0f, 1.0f);
        spark->position = position;
        spark->velocity.x = sparkSpeed * signedUnitRandom();
        spark->velocity.y = sparkSpeed * signedUnitRandom();
        spark->velocity.z = sparkSpeed * signedUnitRandom();
    }
    if (phase > 1.0f) {
        shortenNearbyLives();
        new NovaMeteor(position);
        dead = 1;
    }
}

// Stars near the blast are pushed into their red-giant phase.
void Supernova::shortenNearbyLives()
{
    NeighbourTable* table = quasmirNodes.neighbours;
    if (!table)
        return;
    float reach = quasmirSettings().distanceToNeighbours * reachInNeighbourDistances;
    int count = 0;
    // The table takes a squared radius. The life cap then grows by 0.0025 per unit of each hit's
    // distance, so a distance of 400 caps life at 6 + 1 = 7, and std::min keeps any life that is
    // already shorter.
    const NeighbourHit* hits = table->starsWithin(position, reach * reach, &count);
    for (int i = 0; i < count; ++i) {
        Star* star = hits[i].star;
        star->life =
            std::min(star->life, shortenedLife + lifePerSquaredDistance * hits[i].distance);
    }
}

void frameSupernovae(RasterizerBase* rasterizer)
{
    EffectNode*& novae = quasmirNodes.supernovae;
    selectGlowTexture(rasterizer);
    drawNodeList(rasterizer, novae);
    rasterizer->selectTexture(0, flashTexture, TextureModulate);
    rasterizer->beginPrimitives(PrimitiveQuads);
    float flashSize = quasmirSettings().starSize * flashScale;
    for (EffectNode* nova = novae; nova; nova = nova->next) {
        Vec3 ownColour = nova->colour;
        float ownIntensity = nova->intensity;
        // Colour and intensity are swapped only for the flash draw and then restored, so the glow
        // pass keeps each nova's own look.
        nova->colour = {1.0f, 1.0f, 1.0f};
        nova->intensity = unitRandom();
        nova->drawScaled(rasterizer, flashSize);
        nova->colour = ownColour;
        nova->intensity = ownIntensity;
    }
    rasterizer->endPrimitives();
    for (EffectNode* nova = novae; nova; nova = nova->next)
        nova->update();
    pruneNodeList(&novae);
}
