/*
 * A single node type kept in quasmirNodes.blackHoleFlashes. Each frame, frameBlackHoleFlashes
 * draws the list, updates every flash and prunes the dead ones. The constructor sets fixed looks
 * and links the new flash into the list.
 */
#include "BlackHoleFlash.h"

#include "FrameTimer.h"
#include "QuasmirNodes.h"
#include "ShockParticle.h"

namespace {
constexpr float flashLifetime = 3.0f;
constexpr float growingUntil = 0.333f;
constexpr float growth = 45.0f;
constexpr float shrinkPerFrame = 0.95f;
constexpr int flashTexture = 203;
} // namespace

BlackHoleFlash::BlackHoleFlash()
{
    size = 0.08f;
    lifetime = flashLifetime;
    brightness = 1.0f;
    flicker = 0.9f;
    minBrightness = 0.3f;
    colour = {1.0f, 1.0f, 1.0f};
    linkInto(&quasmirNodes.blackHoleFlashes);
}

void BlackHoleFlash::update()
{
    age += frameTimer.frameDelta;
    phase = age / flashLifetime;
    if (phase < growingUntil)
        size = phase * growth;
    else
        size *= shrinkPerFrame;
    if (phase > 1.0f) {
        // The ring is released only in the frame phase first passes 1. The flash is marked dead at
        // the same time and pruned at the end of that frame.
        releaseShockRing();
        dead = 1;
    }
}

// No integrate: the flash stays at the centre.
void frameBlackHoleFlashes(RasterizerBase* rasterizer)
{
    // Drawing comes before update, so each frame shows the flashes as the previous frame left
    // them.
    selectNodeTexture(rasterizer, flashTexture);
    drawNodeList(rasterizer, quasmirNodes.blackHoleFlashes);
    for (EffectNode* flash = quasmirNodes.blackHoleFlashes; flash; flash = flash->next)
        flash->update();
    pruneNodeList(&quasmirNodes.blackHoleFlashes);
}
