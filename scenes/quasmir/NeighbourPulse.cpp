/*
 * Pulses live in quasmirNodes.neighbourPulses. Each frame, frameNeighbourPulses draws the list,
 * then integrates and updates each pulse before pruning.
 */
#include "NeighbourPulse.h"

#include "FrameTimer.h"
#include "QuasmirNodes.h"

namespace {
constexpr int pulseTexture = 200;
constexpr float fadePerFrame = 0.95f;
} // namespace

NeighbourPulse::NeighbourPulse()
{
    size = 0.27f;
    maxSpeed = 10.0f;
    lifetime = 0.75f;
    brightness = 1.0f;
    flicker = 0.0f;
    minBrightness = 1.0f;
    colour = {0.3137f, 0.0f, 0.4863f};
    linkInto(&quasmirNodes.neighbourPulses);
}

void NeighbourPulse::update()
{
    age += frameTimer.frameDelta;
    // The fade is per frame: after 20 frames, 0.95^20, about 36 % of the starting colour, is left.
    colour.x *= fadePerFrame;
    colour.y *= fadePerFrame;
    colour.z *= fadePerFrame;
    if (age > lifetime)
        dead = 1;
}

void frameNeighbourPulses(RasterizerBase* rasterizer)
{
    selectNodeTexture(rasterizer, pulseTexture);
    drawNodeList(rasterizer, quasmirNodes.neighbourPulses);
    // Pulses are integrated but never steered, so they keep the velocity their creator gave them.
    for (EffectNode* node = quasmirNodes.neighbourPulses; node; node = node->next) {
        node->integrate();
        node->update();
    }
    pruneNodeList(&quasmirNodes.neighbourPulses);
}
