/*
 * Spawns and runs the accretion-disk particles. frameDiskParticles acts only in quasmirMode 1.
 * Each frame it may create one particle at a random point at radius 30.6; then it draws the list,
 * steers and updates each particle, and prunes the dead. update moves every particle through its
 * phases: the shared jet-colour timer runs down, the particle either shrinks and brightens under
 * the shock ring or falls and reddens, and it blows jets near the end of its fall.
 */
#include "DiskParticle.h"

#include "FrameTimer.h"
#include "JetParticle.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "QuasmirSettings.h"
#include "SceneRandom.h"

#include <algorithm>

namespace {
constexpr float startRadius = 34.0f * 0.9f;
constexpr int diskTexture = 202;
constexpr float smallestSize = 0.1f;
constexpr float jetsFrom = 0.975f;
constexpr float outerRegion = 8.0f;
constexpr Vec3 brightJetColour = {1.0f, 0.7f, 0.4f};
constexpr Vec3 darkJetColour = {1.0f, 0.3f, 0.1f};
constexpr SpiralParticle::TrailFade trailFade = {0.95f, 0.55f, 0.5f};

// Density 100 makes a particle in 15 % of the frames; from 1375 on, in every frame.
bool makesParticleNow(int density)
{
    // Below density 100 the threshold rises above 0.85; for example, density 0 gives 0.85 + 100 /
    // 1500, about 0.917, or roughly an 8 % chance per frame.
    return unitRandom() > 0.85f - static_cast<float>(density - 100) / 1500.0f;
}

Vec3 randomStartPoint()
{
    Vec3 p;
    p.x = signedUnitRandom();
    p.y = signedUnitRandom();
    p.z = signedUnitRandom();
    Direction d = directionOf(p);
    // A random point in the cube is normalised and scaled onto the start sphere.
    return d.unit * startRadius;
}
} // namespace

DiskParticle::DiskParticle(float x, float y, float z) : SpiralParticle(x, y, z)
{
    size = 0.15f;
    colour = {0.9f, 0.0f, 0.0f};
    linkInto(&quasmirNodes.diskParticles);
}

void DiskParticle::update()
{
    flipColourScheme();
    age += frameTimer.frameDelta;
    phase = age / lifetime;
    // The size is tested before this frame's shrinking, so a particle is marked dead in the frame
    // after its size falls below 0.1.
    if (size < smallestSize)
        dead = 1;
    // Past phase 2, the 5 % shrink per frame is what eventually brings the size under 0.1.
    if (phase > 2.0f)
        size *= 0.95f;
    if (insideShockRing(radius))
        lightByShock();
    else
        fall();
}

// The jets' colour scheme changes every one to two seconds (every particle's update runs
// the shared timer down).
void DiskParticle::flipColourScheme()
{
    quasmirNodes.jetColourTimer -= frameTimer.frameDelta;
    if (quasmirNodes.jetColourTimer < 0.0f) {
        quasmirNodes.brightJets = !quasmirNodes.brightJets;
        quasmirNodes.jetColourTimer = 1.0f + unitRandom();
    }
}

void DiskParticle::lightByShock()
{
    size *= 0.95f;
    // Under the shock, each channel climbs towards its own cap: red 1, green 0.3, blue 0.4.
    colour.x = std::min(colour.x + 0.0197f, 1.0f);
    colour.y = std::min(colour.y + 0.019f, 0.3f);
    colour.z = std::min(colour.z + 0.018f, 0.4f);
}

void DiskParticle::fall()
{
    if (phase > 1.0f)
        intensity = std::max(2.0f - phase, 0.5f);
    // Beyond radius 8, a particle grows 1.5 % per frame up to 0.5; inside radius 8, it shrinks 5 %
    // per frame down to 0.3.
    if (radius > outerRegion)
        size = std::min(size * 1.015f, 0.5f);
    else
        size = std::max(size * 0.95f, 0.3f);
    colour.y = std::min(colour.y + 0.059f, 0.6f);
    colour.z = std::min(colour.z + 0.039f, 0.3431f);
    // Each frame in this window calls blowJets, so one particle can create many pairs of jets
    // before it reaches phase 1.
    if (phase > jetsFrom && phase < 1.0f) {
        bool bright = quasmirNodes.brightJets;
        blowJets(bright ? brightJetColour : darkJetColour, bright);
    }
}

void DiskParticle::drawScaled(RasterizerBase* rasterizer, float scale)
{
    // The trail is drawn with the phase held to 0.5..1.
    drawTrail(rasterizer, scale, std::clamp(phase, 0.5f, 1.0f), trailFade);
}

void frameDiskParticles(RasterizerBase* rasterizer)
{
    const QuasmirSettings& settings = quasmirSettings();
    if (settings.quasmirMode != 1)
        return;
    if (makesParticleNow(settings.accretionDiskDensity)) {
        Vec3 p = randomStartPoint();
        // The particle is not stored here; its constructor links it into
        // quasmirNodes.diskParticles.
        new DiskParticle(p.x, p.y, p.z);
    }
    selectNodeTexture(rasterizer, diskTexture);
    drawNodeList(rasterizer, quasmirNodes.diskParticles);
    // Disk particles are steered and updated here but not integrated.
    for (EffectNode* node = quasmirNodes.diskParticles; node; node = node->next) {
        node->steer();
        node->update();
    }
    pruneNodeList(&quasmirNodes.diskParticles);
}
