/*
 * Checks the worm and tubifex chains. A head element grows one segment per frame down to a deepest
 * level. Each segment's size, lifetime, colour and intensity follow from its depth, and settled
 * segments hang a fixed distance from their parents. The helpers step the scene clock, then walk
 * the heads before the segments, clearing recorded calls each frame. Chains are read back either
 * through child pointers from the head or through the element lists.
 */
#include "ElementTestFixture.h"
#include "ElementVectors.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "Tubifex.h"
#include "TubifexSegment.h"
#include "Worm.h"
#include "WormSegment.h"

#include <algorithm>
#include <cmath>

namespace {
class ChainTest : public ElementTest
{
  protected:
    void wormFrames(int count, float dt = frameStep)
    {
        for (int i = 0; i < count; ++i) {
            // Heads are walked before segments; the worm growth counts below rely on that order.
            stepClock(dt);
            frameWorms(&rasterizer);
            frameWormSegments(&rasterizer);
            rasterizer.forgetCalls();
        }
    }
    void tubifexFrames(int count, float dt = frameStep)
    {
        for (int i = 0; i < count; ++i) {
            stepClock(dt);
            frameTubifex(&rasterizer);
            frameTubifexSegments(&rasterizer);
            rasterizer.forgetCalls();
        }
    }
    // Links of one chain from the head, by following the child pointers.
    static std::vector<SceneElement*> chainOf(SceneElement* head)
    {
        std::vector<SceneElement*> links;
        // The head itself is left out, so index 0 is the depth-2 link.
        for (SceneElement* e = head->child; e; e = e->child)
            links.push_back(e);
        return links;
    }
    static int deepestOf(SceneElement* list)
    {
        int deepest = 0;
        for (SceneElement* e : listed(list))
            deepest = std::max(deepest, e->depth);
        return deepest;
    }
};

// Stands still: no speed allowed.
Worm* frozenWorm()
{
    auto* worm = new Worm;
    worm->maxSpeed = 0.0f;
    return worm;
}
} // namespace

// The head's walker runs first: its first segment is walked, and grows a link, in the same frame.
TEST_F(ChainTest, WormGrowsOneSegmentPerFrameUpToDepthThirtyTwo)
{
    frozenWorm();
    wormFrames(1);
    EXPECT_EQ(countElements(marvaneElements.wormSegments), 2);
    wormFrames(9);
    EXPECT_EQ(countElements(marvaneElements.wormSegments), 11);
    wormFrames(40);
    // Depths 2 through 32 make 31 links, so growth stops well before frame 50.
    EXPECT_EQ(countElements(marvaneElements.wormSegments), 31);
    EXPECT_EQ(deepestOf(marvaneElements.wormSegments), WormSegment::deepest);
}

TEST_F(ChainTest, LinkCreatedDuringItsOwnWalkIsNotVisitedInThatWalk)
{
    frozenWorm();
    wormFrames(1);
    // The newest link sits at the front of the list. It starts at age 0 and is not aged in the
    // frame that made it, while its parent has aged one step.
    SceneElement* newest = marvaneElements.wormSegments;
    ASSERT_EQ(newest->depth, 3);
    EXPECT_FLOAT_EQ(newest->age, 0.0f);
    EXPECT_EQ(newest->childCount, 0);
    EXPECT_FLOAT_EQ(newest->parent->age, frameStep);
}

TEST_F(ChainTest, SegmentSizesShrinkToThreeAndTheLastTwoGrow)
{
    frozenWorm();
    wormFrames(40);
    struct SizeCase
    {
        int depth;
        float size;
    };
    const SizeCase cases[] = {
        {2, 14.5f * 0.933f}, {3, 14.5f * 0.933f * 0.933f}, {24, 3.0f}, {30, 3.0f},
        {31, 4.0f},          {32, 4.0f * 0.933f + 2.0f},
    };
    std::vector<SceneElement*> chain = chainOf(marvaneElements.worms);
    ASSERT_EQ(chain.size(), 31u);
    for (const SizeCase& c : cases)
        EXPECT_NEAR(chain[c.depth - 2]->size, c.size, 1e-4f) << "depth " << c.depth;
}

TEST_F(ChainTest, EveryWormIsOneRandomColour)
{
    scriptRandom({}, 0);
    frozenWorm();
    scriptRandom({}, 8192); // hue of one quarter
    wormFrames(5);
    // Sector 1 at half way: (v (1 - s / 2), v, v (1 - s)) = (0.5, 0.8, 0.2).
    for (SceneElement* link : chainOf(marvaneElements.worms)) {
        EXPECT_TRUE(
            nearVec3({link->colour.r, link->colour.g, link->colour.b}, {0.5f, 0.8f, 0.2f}, 1e-3f))
            << "depth " << link->depth;
    }
}

TEST_F(ChainTest, SettledSegmentsHangHalfTheirAgeApartOnceGrownToTheirLifetime)
{
    const float dt = 0.5f;
    frozenWorm();
    // 120 frames of 0.5 s outlast every lifetime, so each link stops ageing within one step past
    // its lifetime.
    wormFrames(120, dt);
    float lifetime = 9.5f;
    SceneElement* parent = marvaneElements.worms;
    for (SceneElement* link : chainOf(marvaneElements.worms)) {
        EXPECT_NEAR(link->lifetime, lifetime, 1e-4f) << "depth " << link->depth;
        EXPECT_GE(link->age, link->lifetime);
        EXPECT_LT(link->age, link->lifetime + dt);
        EXPECT_NEAR(length(link->position - parent->position), link->age * 0.5f, 1e-3f)
            << "depth " << link->depth;
        // Lifetime starts at 9.5 for depth 2 and is 0.95 times the parent's for each deeper link;
        // a link aged 9.5 hangs 4.75 from its parent.
        lifetime *= 0.95f;
        parent = link;
    }
}

// A link first moves by its own speed, then hangs half its age from its parent along the bearing
// it moved to: moved from (4, 0, 0) to (4, 4, 0), at age 2 it hangs at 1 x (0.707, 0.707, 0).
TEST_F(ChainTest, SegmentSpeedTurnsItsBearingFromTheParent)
{
    Worm* head = frozenWorm();
    head->position = {0, 0, 0};
    auto* link = new WormSegment(head);
    link->position = {4, 0, 0};
    link->velocity = {0, 4, 0};
    link->age = 2.0f;
    stepClock(1.0f);
    link->integrate();
    EXPECT_TRUE(nearVec3(link->position, {0.70711f, 0.70711f, 0.0f}, 1e-4f));
}

TEST_F(ChainTest, LoneWormOscillatesThroughTheOriginBelowItsSpeedLimit)
{
    auto* worm = new Worm;
    worm->position = {400, 0, 0};
    float lowestX = 400.0f;
    for (int i = 0; i < 600; ++i) {
        stepClock(0.05f);
        frameWorms(&rasterizer);
        rasterizer.forgetCalls();
        // The speed cap of 80 is checked after every frame; y stays 0, so the worm moves only
        // along x.
        ASSERT_LE(length(worm->velocity), 80.0f + 1e-3f);
        lowestX = std::min(lowestX, worm->position.x);
        ASSERT_NEAR(worm->position.y, 0.0f, 1e-3f);
    }
    // Limited to 80 units per second, it swings 160 units past the origin.
    EXPECT_LT(lowestX, -150.0f);
    EXPECT_GT(lowestX, -170.0f);
}

TEST_F(ChainTest, TubifexChainGrowsToTwentyFourLinksEachDimmer)
{
    auto* head = new Tubifex;
    head->maxSpeed = 0.0f;
    tubifexFrames(40);
    std::vector<SceneElement*> links = listed(marvaneElements.tubifexSegments);
    ASSERT_EQ(links.size(), 24u);
    EXPECT_EQ(deepestOf(marvaneElements.tubifexSegments), TubifexSegment::deepest);
    for (SceneElement* link : links) {
        // Intensity is 0.92 to the power depth - 1: depth 2 gives 0.92 and depth 3 gives 0.8464.
        EXPECT_NEAR(link->intensity, std::pow(0.92f, static_cast<float>(link->depth - 1)), 1e-5f)
            << "depth " << link->depth;
        EXPECT_FLOAT_EQ(link->lifetime, 5.0f);
    }
}

TEST_F(ChainTest, SettledTubifexLinksHangTwoAndAHalfApart)
{
    auto* head = new Tubifex;
    head->maxSpeed = 0.0f;
    tubifexFrames(40, 0.5f);
    SceneElement* parent = head;
    // Following next from the front of the list visits links from newest to oldest, so the last
    // one visited has depth 2.
    for (SceneElement* link = marvaneElements.tubifexSegments; link; link = link->next) {
        // After 20 s every link has reached its lifetime of 5, and 2.5 is half that age.
        EXPECT_FLOAT_EQ(link->age, 5.0f) << "depth " << link->depth;
        EXPECT_NEAR(length(link->position - link->parent->position), 2.5f, 1e-3f)
            << "depth " << link->depth;
        parent = link;
    }
    EXPECT_EQ(parent->depth, 2); // the oldest link hangs from the head
}

TEST_F(ChainTest, FirstTubifexLinkEndsHalfwayToTheHeadInBlue)
{
    colourGain = 0.5f;
    auto* head = new Tubifex;
    head->position = {0, 0, 0};
    TubifexSegment link(head);
    link.position = {0, 0, 4};
    link.draw(&rasterizer);
    ASSERT_EQ(rasterizer.calls.size(), 1u);
    const RecordedCall& line = rasterizer.calls[0];
    ASSERT_EQ(line.name, "drawLine");
    // Seven floats a vertex: the position, then four colour values. The link end takes (1, 0.1784,
    // 0.1784) scaled by 0.46, and the other end stops halfway to the head, at z 2.
    const float linkEnd[7] = {0, 0, 4, 1.0f * 0.46f, 0.1784f * 0.46f, 0.1784f * 0.46f, 1.0f};
    const float otherEnd[7] = {0, 0, 2, 0, 0, 0.5f, 1.0f};
    EXPECT_TRUE(nearFloats(&line.vertices[0].x, linkEnd, 7));
    EXPECT_TRUE(nearFloats(&line.vertices[1].x, otherEnd, 7));
    marvaneElements.tubifexSegments = nullptr;
}

TEST_F(ChainTest, DeeperTubifexLinkEndsAtItsParentInTheParentsColour)
{
    auto* head = new Tubifex;
    auto* first = new TubifexSegment(head);
    first->position = {1, 1, 1};
    TubifexSegment second(first);
    second.position = {1, 1, 3};
    second.draw(&rasterizer);
    const RecordedCall& line = rasterizer.calls.at(0);
    const float j = 0.92f;
    const float k = 0.92f * 0.92f;
    // Depth 3 takes 0.92 squared at its own end and depth 2's 0.92 at its parent's end, which is
    // the parent's position.
    const float linkEnd[7] = {1, 1, 3, k, 0.1784f * k, 0.1784f * k, 1.0f};
    const float otherEnd[7] = {1, 1, 1, j, 0.1784f * j, 0.1784f * j, 1.0f};
    EXPECT_TRUE(nearFloats(&line.vertices[0].x, linkEnd, 7));
    EXPECT_TRUE(nearFloats(&line.vertices[1].x, otherEnd, 7));
    marvaneElements.tubifexSegments = first;
}
