#include "CreatureTracker.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "ElementTestFixture.h"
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
// Makes one member of the walked class (and whatever it hangs from).
using Maker = void (*)(RasterizerBase*);

struct WalkerCase
{
    const char* name;
    Walker walker;
    Maker make;
    std::vector<std::string> calls;
};

const std::vector<std::string> noCalls;

std::vector<std::string> quadBatch(const char* texture)
{
    return {"setBlend(46, 46)", std::string("selectTexture(0, ") + texture + ", 471)",
            "beginPrimitives(42)", "drawTexturedQuad(4 vertices)", "endPrimitives()"};
}

const WalkerCase walkerCases[] = {
    {"Trailers", frameTrailers, [](RasterizerBase*) { new Trailer; }, quadBatch("107")},
    {"TrailerSparks", frameTrailerSparks, [](RasterizerBase*) { (new Trailer)->spawn(); },
     quadBatch("104")},
    {"Worms", frameWorms, [](RasterizerBase*) { new Worm; }, quadBatch("104")},
    {"WormSegments", frameWormSegments, [](RasterizerBase*) { new WormSegment(new Worm); },
     quadBatch("104")},
    {"Spinners", frameSpinners, [](RasterizerBase*) { new Spinner; }, noCalls},
    {"SpinnerSatellites",
     frameSpinnerSatellites,
     [](RasterizerBase*) { new SpinnerSatellite(*new Spinner, 0.0f); },
     {"setBlend(46, 46)", "selectTexture(0, 107, 471)", "beginPrimitives(42)",
      "drawTexturedQuad(4 vertices)", "endPrimitives()", "beginPrimitives(42)",
      "drawTexturedQuad(4 vertices)", "endPrimitives()"}},
    {"SpinnerTails",
     frameSpinnerTails,
     [](RasterizerBase*) { new SpinnerTail(new SpinnerSatellite(*new Spinner, 0.0f)); },
     {"setBlend(46, 46)", "disable(103)", "setParameter(217, 1.5)", "beginPrimitives(36)",
      "drawLine(2 vertices)", "endPrimitives()"}},
    {"Meteors", frameMeteors, [](RasterizerBase*) { new Meteor; }, noCalls},
    {"MeteorEmbers",
     frameMeteorEmbers,
     [](RasterizerBase*) { (new Meteor)->spawn(); },
     {"setBlend(46, 46)", "selectTexture(0, 201, 471)", "beginPrimitives(42)",
      "drawTexturedQuad(4 vertices)", "drawTexturedQuad(4 vertices)",
      "drawTexturedQuad(4 vertices)", "endPrimitives()"}},
    {"Tubifex", frameTubifex, [](RasterizerBase*) { new Tubifex; }, quadBatch("107")},
    {"TubifexSegments",
     frameTubifexSegments,
     [](RasterizerBase*) { new TubifexSegment(new Tubifex); },
     {"disable(103)", "enable(145)", "setParameter(217, 2.5)", "setBlend(49, 46)",
      "beginPrimitives(36)", "drawLine(2 vertices)", "endPrimitives()"}},
    {"Debris",
     frameDebris,
     [](RasterizerBase*) { new Debris; },
     {"disable(103)", "setBlend(49, 46)", "enable(145)", "setParameter(217, 1.5)",
      "beginPrimitives(36)", "drawLine(2 vertices)", "endPrimitives()"}},
    {"TitleLogos",
     frameTitleLogos,
     [](RasterizerBase* r) { new TitleLogo(r, 328); },
     {"enable(111)", "set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(46, 46)",
      "selectTexture(0, 328, 471)", "beginPrimitives(42)", "drawTexturedQuad(4 vertices)",
      "endPrimitives()"}},
    {"CreditsBanners",
     frameCreditsBanners,
     [](RasterizerBase*) { new CreditsBanner; },
     {"set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(46, 46)", "selectTexture(0, 108, 471)",
      "beginPrimitives(42)", "drawTexturedQuad(4 vertices)", "endPrimitives()"}},
    {"CreatureTrackers", frameCreatureTrackers, [](RasterizerBase*) { new CreatureTracker; },
     noCalls},
};

class WalkerStateTest : public ElementTest, public testing::WithParamInterface<WalkerCase>
{
};
} // namespace

TEST_P(WalkerStateTest, SetsItsStateThenDrawsItsListInOneBatch)
{
    const WalkerCase& c = GetParam();
    lookAlongZ();
    c.make(&rasterizer);
    c.walker(&rasterizer);
    EXPECT_EQ(rasterizer.describeCalls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerStateTest, testing::ValuesIn(walkerCases),
                         [](const testing::TestParamInfo<WalkerCase>& info) {
                             return std::string(info.param.name);
                         });
