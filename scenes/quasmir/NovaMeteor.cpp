/*
 * Moves an unseen meteor that leaves a supernova. Each frame, frameNovaMeteors runs every meteor
 * through integrate, update, steer and spawn, then prunes the list. Steering pushes the meteor
 * away from the origin while its age is at most 24 (a tenth of 240), and pulls it back after that.
 * Update marks the meteor dead once it is within 0.5 of the origin, releasing a flash or a shock
 * ring by mode, or once its age passes its lifetime.
 */
#include "NovaMeteor.h"

#include "BlackHoleFlash.h"
#include "ChaseCamera.h"
#include "FrameTimer.h"
#include "MeteorSpark.h"
#include "NodeVectors.h"
#include "QuasmirNodes.h"
#include "QuasmirSettings.h"
#include "ShockParticle.h"

namespace {
constexpr float outwardShare = 0.1f;
constexpr float outwardPull = 0.1f;
constexpr float inwardPull = -0.02f;
constexpr float blackHoleRadius = 0.5f;
} // namespace

NovaMeteor::NovaMeteor(const Vec3& at)
{
    maxSpeed = 25.0f;
    lifetime = 240.0f;
    position = at;
    linkInto(&quasmirNodes.novaMeteors);
    // A camera is created only while none exists, and it is given this meteor.
    if (!quasmirNodes.chaseCamera)
        new ChaseCamera(this);
}

void NovaMeteor::steer()
{
    // The acceleration is proportional to the position. At (10,0,0) it is (1,0,0) early on and
    // (-0.2,0,0) afterwards, so the pull grows with distance either way.
    acceleration = position * (age <= lifetime * outwardShare ? outwardPull : inwardPull);
}

void NovaMeteor::update()
{
    age += frameTimer.frameDelta;
    if (length(position) < blackHoleRadius) {
        dead = 1;
        if (quasmirSettings().quasmirMode != 0)
            new BlackHoleFlash;
        else
            releaseShockRing();
    }
    if (age > lifetime)
        dead = 1;
}

void NovaMeteor::spawn()
{
    new MeteorSpark(*this);
    new MeteorSpark(*this);
}

void frameNovaMeteors(RasterizerBase*)
{
    for (EffectNode* meteor = quasmirNodes.novaMeteors; meteor; meteor = meteor->next) {
        meteor->integrate();
        meteor->update();
        meteor->steer();
        meteor->spawn();
    }
    pruneNodeList(&quasmirNodes.novaMeteors);
}
