/*
 * Calls the scene's node drivers each frame from two fixed tables, one for the field's own nodes
 * and one for the black hole's. A table's order is the order its drivers run in, so moving an
 * entry changes which kind of node is drawn and stepped first.
 */
#include "StarField.h"

#include "BlackHoleFlash.h"
#include "DiskParticle.h"
#include "JetParticle.h"
#include "MeteorSpark.h"
#include "NeighbourPulse.h"
#include "NovaMeteor.h"
#include "ShockParticle.h"
#include "ShockTrail.h"
#include "Star.h"
#include "StarDiskParticle.h"
#include "Supernova.h"

namespace {
using Driver = void (*)(RasterizerBase*);

constexpr Driver fieldDrivers[] = {
    frameNovaMeteors, frameMeteorSparks, frameSupernovae, frameNeighbourPulses, frameStars,
};

constexpr Driver blackHoleDrivers[] = {
    frameShockTrails,       frameShockParticles, frameJetParticles,
    frameStarDiskParticles, frameDiskParticles,  frameBlackHoleFlashes,
};
} // namespace

void frameFieldNodes(RasterizerBase* rasterizer)
{
    for (Driver drive : fieldDrivers)
        drive(rasterizer);
}

void frameBlackHoleNodes(RasterizerBase* rasterizer)
{
    for (Driver drive : blackHoleDrivers)
        drive(rasterizer);
}
