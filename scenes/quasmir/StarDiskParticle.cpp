/*
 * Disk particles left by dying stars, counted in starDiskParticleCount from constructor to
 * destructor. frameStarDiskParticles first draws every particle, with trails when Enhance
 * Accretion Disk is set. It then steers and updates each one along SpiralParticle's inward spiral,
 * and prunes. update marks a particle dead past its lifetime or below size 0.2. It then either
 * lights the particle while the shock ring is past it, or lets it fall and blow jets near the
 * centre.
 */
#include "StarDiskParticle.h"

#include "FrameTimer.h"
#include "JetParticle.h"
#include "QuasmirNodes.h"
#include "QuasmirSettings.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"

#include <algorithm>

namespace {
constexpr int diskTexture = 202;
constexpr float smallestSize = 0.2f;
constexpr float outerRegion = 8.0f;
constexpr float centreRadius = 0.5f;
constexpr float wideJetChance = 0.1f;
constexpr Vec3 jetColour = {1.0f, 0.4f, 1.0f};
constexpr Vec3 wideJetColour = {0.0f, 1.0f, 1.0f};
constexpr SpiralParticle::TrailFade trailFade = {0.5f, 0.5f, 0.85f};
} // namespace

StarDiskParticle::StarDiskParticle(float x, float y, float z) : SpiralParticle(x, y, z)
{
    size = 0.2f;
    colour = {0.0f, 0.0f, 1.0f};
    ++quasmirNodes.starDiskParticleCount;
    linkInto(&quasmirNodes.starDiskParticles);
}

StarDiskParticle::~StarDiskParticle()
{
    --quasmirNodes.starDiskParticleCount;
}

void StarDiskParticle::update()
{
    age += frameTimer.frameDelta;
    phase = age / lifetime;
    // Being marked dead does not end the update, so a particle can still blow jets on the frame it
    // dies.
    if (phase > 1.0f || size < smallestSize)
        dead = 1;
    if (insideShockRing(radius))
        lightByShock();
    else
        fall();
}

void StarDiskParticle::lightByShock()
{
    size *= 0.95f;
    colour.x = std::min(colour.x + 0.0197f, 1.0f);
    colour.y = std::min(colour.y + 0.019f, 1.0f);
    colour.z = std::min(colour.z + 0.018f, 1.0f);
}

void StarDiskParticle::fall()
{
    // The random value is drawn every update but used only within 0.5 of the centre. Below 0.1 it
    // picks the wide cyan jets; otherwise the jets are magenta.
    float w = unitRandom();
    // Beyond radius 8 the particle grows 1.5% an update up to 1.6. Inside that radius it shrinks
    // 5% but not below 0.8, so a particle at 1.6 reaches 0.8 after about 14 updates.
    if (radius > outerRegion)
        size = std::min(size * 1.015f, 1.6f);
    else
        size = std::max(size * 0.95f, 0.8f);
    colour.x = std::min(colour.x + 0.0059f, 1.0f);
    colour.y = std::min(colour.y + 0.0039f, 0.8431f);
    if (radius < centreRadius) {
        bool wide = w < wideJetChance;
        blowJets(wide ? wideJetColour : jetColour, wide);
    }
}

void StarDiskParticle::drawScaled(RasterizerBase* rasterizer, float scale)
{
    // The level is the phase but at least 0.5, so trails start at half brightness and near full by
    // the end. With blue fading by 0.85 against 0.5 for red and green, older trail places turn
    // bluer.
    drawTrail(rasterizer, scale, std::max(phase, 0.5f), trailFade);
}

void StarDiskParticle::drawPlain(RasterizerBase* rasterizer, float scale)
{
    EffectNode::drawScaled(rasterizer, scale);
}

void frameStarDiskParticles(RasterizerBase* rasterizer)
{
    bool withTrails = quasmirSettings().enhanceAccretionDisk != 0;
    selectNodeTexture(rasterizer, diskTexture);
    rasterizer->beginPrimitives(PrimitiveQuads);
    for (EffectNode* node = quasmirNodes.starDiskParticles; node; node = node->next) {
        StarDiskParticle* particle = static_cast<StarDiskParticle*>(node);
        if (withTrails)
            particle->drawScaled(rasterizer, 1.0f);
        else
            particle->drawPlain(rasterizer, 1.0f);
    }
    rasterizer->endPrimitives();
    for (EffectNode* node = quasmirNodes.starDiskParticles; node; node = node->next) {
        node->steer();
        node->update();
    }
    pruneNodeList(&quasmirNodes.starDiskParticles);
}
