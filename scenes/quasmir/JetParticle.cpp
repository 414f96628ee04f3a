/*
 * Jet particles live in quasmirNodes.jetParticles and in a shared live count. The constructor
 * raises the count and shortens the lifetime when the count is high, and the destructor lowers it.
 * Each frame, frameJetParticles draws the list, then steers, integrates and updates each jet
 * before pruning. blowJets creates mirrored pairs with mostly vertical velocities.
 */
#include "JetParticle.h"

#include "FrameTimer.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "SceneRandom.h"

namespace {
constexpr int crowdedCount = 500;
constexpr float swirl = 4.0f;
constexpr float widening = 1.015f;
constexpr float fadePerFrame = 0.975f;
constexpr float faded = 1.0f / 17.0f;
constexpr int jetTexture = 201;
constexpr int pairsPerBlow = 3;
constexpr float jetSpeed = 15.0f;

} // namespace

JetParticle::JetParticle(float r, float g, float b)
{
    size = 0.18f;
    maxSpeed = 30.0f;
    lifetime = 2.0f * (0.9f + 0.2f * unitRandom());
    int& count = quasmirNodes.jetParticleCount;
    // The lifetime is scaled by 500 / count, so with 1000 live jets a new one lives half as long.
    if (count > crowdedCount)
        lifetime *= static_cast<float>(crowdedCount) / static_cast<float>(count);
    ++count;
    brightness = 1.0f;
    flicker = 0.4f;
    minBrightness = 0.6f;
    colour = {r, g, b};
    linkInto(&quasmirNodes.jetParticles);
}

JetParticle::~JetParticle()
{
    --quasmirNodes.jetParticleCount;
}

void JetParticle::steer()
{
    // The sideways step grows with phase, so older jets swirl faster.
    float f = (phase + 2.0f) * frameTimer.frameDelta * swirl;
    Vec3 t = aroundVerticalAxis(position);
    // x and z move along the turn about the vertical axis and then spread outward by 1.5 % per
    // frame; y is left to the velocity.
    position.x = (position.x + f * t.x) * widening;
    position.z = (position.z + f * t.z) * widening;
}

void JetParticle::update()
{
    age += frameTimer.frameDelta;
    phase = age / lifetime;
    // Past half its lifetime, the jet fades by 2.5 % per frame in every channel. It dies once red
    // falls below 1/17, even if its lifetime has not run out.
    if (phase > 0.5f)
        colour = colour * fadePerFrame;
    if (colour.x < faded)
        dead = 1;
}

void blowJets(const Vec3& colour, bool wide)
{
    float widen = wide ? 2.0f : 1.0f;
    for (int pair = 0; pair < pairsPerBlow; ++pair) {
        Vec3 v;
        // The velocity is almost vertical: y lies in 0.5..1 and x and z are tiny, all doubled when
        // wide.
        v.x = 0.002f * signedUnitRandom() * widen;
        v.y = 0.5f * (1.0f + unitRandom()) * widen;
        v.z = 0.002f * signedUnitRandom() * widen;
        (new JetParticle(colour.x, colour.y, colour.z))->velocity = v * jetSpeed;
        (new JetParticle(colour.x, colour.y, colour.z))->velocity = v * -jetSpeed;
    }
}

void frameJetParticles(RasterizerBase* rasterizer)
{
    selectNodeTexture(rasterizer, jetTexture);
    drawNodeList(rasterizer, quasmirNodes.jetParticles);
    for (EffectNode* jet = quasmirNodes.jetParticles; jet; jet = jet->next) {
        jet->steer();
        jet->integrate();
        jet->update();
    }
    pruneNodeList(&quasmirNodes.jetParticles);
}
