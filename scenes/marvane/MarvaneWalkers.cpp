/*
 * Runs the per-class frame functions of the Marvane scene from one fixed table. The table's order
 * is both the drawing order and the order in which parents spawn children before those children
 * are walked.
 */
#include "MarvaneWalkers.h"

#include "CreatureTracker.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "Meteor.h"
#include "MeteorEmber.h"
#include "Spinner.h"
#include "SpinnerSatellite.h"
#include "SpinnerTail.h"
#include "TitleLogo.h"
#include "Trailer.h"
#include "TrailerSpark.h"
#include "Tubifex.h"
#include "TubifexSegment.h"
#include "Worm.h"
#include "WormSegment.h"

namespace {
using Walker = void (*)(RasterizerBase*);
// A class that spawns another must come before it here, as Trailers come before TrailerSparks, or
// its new children wait a frame before they show.
constexpr Walker walkers[] = {
    frameTrailers,         frameWorms,          frameWormSegments,
    frameTrailerSparks,    frameSpinners,       frameSpinnerSatellites,
    frameSpinnerTails,     frameDebris,         frameMeteors,
    frameMeteorEmbers,     frameTubifex,        frameTubifexSegments,
    frameCreatureTrackers, frameCreditsBanners, frameTitleLogos,
};
} // namespace

void walkMarvaneElements(RasterizerBase* rasterizer)
{
    for (Walker walk : walkers)
        walk(rasterizer);
}
