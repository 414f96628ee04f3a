/*
 * Pins down each frame walker of the scene elements through table-driven parameterised tests. For
 * each class one member is made, the walker runs once, and the rasterizer's calls, rendered as
 * strings, must match a fixed list, so both the render state a walker sets and the order of its
 * calls are checked. Head walkers are checked to move by the old velocity, steer from the new
 * place and then spawn; link walkers to follow their parent, spawn one child and only then age.
 * Numbers inside the expected call strings are compared as written.
 */
#include "CreatureTracker.h"
#include "CreditsBanner.h"
#include "Debris.h"
#include "ElementTestFixture.h"
#include "MarvaneElements.h"
#include "Meteor.h"
#include "MeteorEmber.h"
#include "NearlyEqual.h"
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

// One walker, a maker that builds a member of its class, and the exact calls expected from one
// walk.
struct WalkerCase
{
    const char* name;
    Walker walker;
    Maker make;
    std::vector<std::string> calls;
};

// Expected record for walkers that draw nothing: Spinners, Meteors and CreatureTrackers.
const std::vector<std::string> noCalls;

// The five calls a walker makes to draw its list as one batch of textured quads; only the texture
// argument differs between walkers.
std::vector<std::string> quadBatch(const char* texture)
{
    return {"setBlend(46, 46)", std::string("selectTexture(0, ") + texture + ", 471)",
            "beginPrimitives(42)", "drawTexturedQuad(4 vertices)", "endPrimitives()"};
}

// Rows with their own lists show the variants: satellites open a second begin/end pair for their
// redrawn quads, one Meteor spawn gives three ember quads in one batch, line-drawing walkers set
// their state before beginPrimitives(36), and a TitleLogo selects the texture number passed to its
// constructor.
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
    // The whole call list is compared, so an extra, missing or reordered state call fails the
    // case.
    EXPECT_EQ(rasterizer.describeCalls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerStateTest, testing::ValuesIn(walkerCases),
                         nameOf<WalkerCase>);

namespace {
// A head alone at (100, 0, 0) moving at (10, 0, 0) with the acceleration (0, 60, 0) from the last
// frame: the walker moves it by the old velocity, then steers from the new place (the pull
// replaces the old acceleration), then spawns from the new place and speed.
struct HeadStepCase
{
    const char* name;
    Walker walker;
    SceneElement* (*make)();
    Vec3 acceleration; // the pull times (100 + 1/6, 0, 0)
    // Expected age after one walk: one step for heads that age.
    float age;
    // Which MarvaneElements list the head spawns into, as a pointer to member so one test can read
    // a different list per row.
    SceneElement* MarvaneElements::*spawned;
    // Elements expected in that list after one walk: three embers for a Meteor, one otherwise.
    int spawnedCount;
    // Position of the list head, the newest spawned element.
    Vec3 spawnedAt;
};

// Worked for the Trailer: the move gives 100 + 10 x (1/60) = 100.1667, the pull -0.75 times that
// is -75.125, and the spark sits 0.025 s of (10, 1, 0) behind, at (99.9167, -0.025, 0).
const HeadStepCase headStepCases[] = {
    // The spark 0.025 s of the new velocity (10, 1, 0) behind the new place.
    {"Trailers",
     frameTrailers,
     made<Trailer>,
     {-75.125f, 0, 0},
     1 / 60.0f,
     &MarvaneElements::trailerSparks,
     1,
     {99.916667f, -0.025f, 0}},
    {"Worms",
     frameWorms,
     made<Worm>,
     {-25.041667f, 0, 0},
     1 / 60.0f,
     &MarvaneElements::wormSegments,
     1,
     {100.166667f, 0, 0}},
    {"Tubifex",
     frameTubifex,
     made<Tubifex>,
     {-25.041667f, 0, 0},
     1 / 60.0f,
     &MarvaneElements::tubifexSegments,
     1,
     {100.166667f, 0, 0}},
    // A Meteor is never aged.
    {"Meteors",
     frameMeteors,
     made<Meteor>,
     {-50.083333f, 0, 0},
     0.0f,
     &MarvaneElements::meteorEmbers,
     3,
     {100.166667f, 0, 0}},
};

class HeadStepTest : public ElementTest, public testing::WithParamInterface<HeadStepCase>
{
};

// A link at (0, 0, 10), aged 1 s, below a parent at the origin that this walker does not move:
// it is put half its age from the parent before it ages, and grows one child.
struct LinkStepCase
{
    const char* name;
    Walker walker;
    SceneElement* (*make)();
};

// Each maker also builds the chain the link hangs from; a tail needs a satellite, which needs a
// Spinner.
const LinkStepCase linkStepCases[] = {
    {"WormSegments", frameWormSegments,
     []() -> SceneElement* { return new WormSegment(new Worm); }},
    {"TubifexSegments", frameTubifexSegments,
     []() -> SceneElement* { return new TubifexSegment(new Tubifex); }},
    {"SpinnerTails", frameSpinnerTails,
     []() -> SceneElement* { return new SpinnerTail(new SpinnerSatellite(*new Spinner, 0.0f)); }},
};

class LinkStepTest : public ElementTest, public testing::WithParamInterface<LinkStepCase>
{
};
} // namespace

TEST_P(HeadStepTest, MovesThenSteersThenSpawnsFromTheNewPlace)
{
    const HeadStepCase& c = GetParam();
    SceneElement* head = c.make();
    head->position = {100, 0, 0};
    head->velocity = {10, 0, 0};
    head->acceleration = {0, 60, 0};
    c.walker(&rasterizer);
    // The move uses the old velocity: 100 + 10 / 60.
    EXPECT_TRUE(nearVec3(head->position, {100.166667f, 0, 0}, 1e-4f));
    // The velocity gains the old acceleration before the pull replaces it: (0, 60, 0) / 60 adds 1
    // in y.
    EXPECT_TRUE(nearVec3(head->velocity, {10, 1, 0}, 1e-4f));
    EXPECT_TRUE(nearVec3(head->acceleration, c.acceleration, 1e-3f));
    EXPECT_FLOAT_EQ(head->age, c.age);
    // Reads the list selected by the row's member pointer.
    SceneElement* spawned = marvaneElements.*c.spawned;
    ASSERT_EQ(countElements(spawned), c.spawnedCount);
    EXPECT_TRUE(nearVec3(spawned->position, c.spawnedAt, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Heads, HeadStepTest, testing::ValuesIn(headStepCases),
                         nameOf<HeadStepCase>);

TEST_P(LinkStepTest, FollowsItsParentThenSpawnsThenAges)
{
    const LinkStepCase& c = GetParam();
    SceneElement* link = c.make();
    // The parent is put at the origin here; the walker under test does not move it.
    link->parent->position = {0, 0, 0};
    link->position = {0, 0, 10};
    link->age = 1.0f;
    c.walker(&rasterizer);
    // Half the age before ageing: 1 / 2 = 0.5 from the parent along (0, 0, 1); after ageing it
    // would be (1 + frameStep) / 2.
    EXPECT_TRUE(nearVec3(link->position, {0, 0, 0.5f}, 1e-5f));
    EXPECT_FLOAT_EQ(link->age, 1.0f + frameStep);
    EXPECT_EQ(link->childCount, 1);
    ASSERT_NE(link->child, nullptr);
    // The child hangs from the link and sits one depth deeper.
    EXPECT_EQ(link->child->parent, link);
    EXPECT_EQ(link->child->depth, link->depth + 1);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkStepTest, testing::ValuesIn(linkStepCases),
                         nameOf<LinkStepCase>);
