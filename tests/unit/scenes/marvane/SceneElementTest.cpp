/*
 * Exercises the behaviour every scene element inherits: construction defaults, ageing, flicker and
 * colour, the two quad draws, pruning dead elements from a list, hanging a link from its parent
 * and resetting the element lists. ProbeElement is the smallest concrete element; it links itself
 * into the fixture's `list` and, when given a counter, counts its own destruction. Random draws
 * are scripted per test, so each expected level or offset follows from the queued values. Tests
 * that put elements on the stack set `list` back to null before returning, so no pointer to them
 * outlives the test.
 */
#include "SceneElement.h"
#include "ElementTestFixture.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"

namespace {
// A plain element that reports its deletion.
struct ProbeElement : SceneElement
{
    // The counter is optional; with null the destructor counts nothing.
    explicit ProbeElement(SceneElement*& list, int* deletions = nullptr) : deletions(deletions)
    {
        // Pushes the element onto the front of `list`: a new element becomes the head, which is
        // why three of them list as c, b, a in the prune test.
        linkInto(list);
    }
    ~ProbeElement() override
    {
        if (deletions)
            ++*deletions;
    }
    // Owned by the test, not the element; it is dereferenced in the destructor, so it must outlive
    // every ProbeElement that points at it.
    int* deletions;
};

// Copies a vertex's position out so quad corners can be compared with nearVec3.
Vec3 vertexPosition(const Vertex& v)
{
    return {v.x, v.y, v.z};
}

class SceneElementTest : public ElementTest
{
  protected:
    // The one drawTexturedQuad of the last draw.
    const RecordedCall& onlyQuad()
    {
        // Fails the test when the draw recorded anything other than a single call, then hands back
        // the latest call.
        EXPECT_EQ(rasterizer.calls.size(), 1u);
        return rasterizer.calls.back();
    }
    // Head of the list every ProbeElement in these tests links into; starts empty.
    SceneElement* list = nullptr;
};

struct FlickerCase
{
    // Starting flickerLevel, flickerStep and flickerFloor given to the element before its draw.
    float level, step, floor;
    // The value the scripted random source returns for the flicker draw.
    int rand;
    // flickerLevel after one draw; the vertex colour check scales by it as well.
    float expectedLevel;
};

class FlickerTest : public SceneElementTest, public testing::WithParamInterface<FlickerCase>
{
};
} // namespace

TEST_F(SceneElementTest, DefaultsMatchTheBaseElement)
{
    // Set before construction: the 0.5 expected for intensity below comes from this gain.
    colourGain = 0.5f;
    ProbeElement e(list);
    EXPECT_FLOAT_EQ(e.size, 8.0f);
    EXPECT_FLOAT_EQ(e.intensity, 0.5f);
    EXPECT_FLOAT_EQ(e.maxSpeed, 1e8f);
    EXPECT_FLOAT_EQ(e.lifetime, 1e8f);
    EXPECT_EQ(e.depth, 1);
    EXPECT_FALSE(e.dead);
    EXPECT_TRUE(nearVec3(e.position, {0, 0, 0}));
    EXPECT_EQ(list, &e);
    list = nullptr;
}

TEST_F(SceneElementTest, DefaultUpdateAgesUpToTheLifetimeAndNeverKills)
{
    ProbeElement e(list);
    e.lifetime = 0.02f;
    e.update();
    EXPECT_FLOAT_EQ(e.age, frameStep);
    // Ageing stops once age has reached the lifetime rather than being clamped to it: the second
    // step takes age past 0.02, the third adds nothing, and dead is never set.
    e.update();
    e.update();
    EXPECT_FLOAT_EQ(e.age, 2 * frameStep);
    EXPECT_FALSE(e.dead);
    list = nullptr;
}

TEST_P(FlickerTest, LevelStepsClampsAtOneAndStopsAtTheFloor)
{
    const FlickerCase& c = GetParam();
    lookAlongZ();
    ProbeElement e(list);
    e.colour = {1.0f, 0.5f, 0.25f};
    e.intensity = 0.8f;
    e.flickerLevel = c.level;
    e.flickerStep = c.step;
    e.flickerFloor = c.floor;
    // Queues c.rand as the next random draw; as the cases show, 0 moves the level up by the step
    // and 32767 moves it down.
    scriptRandom({c.rand});
    e.draw(&rasterizer);
    EXPECT_FLOAT_EQ(e.flickerLevel, c.expectedLevel);
    // Each vertex colour is the base colour times level times intensity, e.g. level 0.8 gives k =
    // 0.64 and RGB (0.64, 0.32, 0.16); alpha stays 1.
    const float k = c.expectedLevel * 0.8f;
    for (const Vertex& v : onlyQuad().vertices) {
        const float rgba[4] = {1.0f * k, 0.5f * k, 0.25f * k, 1.0f};
        EXPECT_TRUE(nearFloats(&v.r, rgba, 4));
    }
    list = nullptr;
}

// The last case raises a level of 0.3 to the floor 0.6 even with a zero step, and the one before
// keeps a level of 1 when step is 0 and the floor is 1.
INSTANTIATE_TEST_SUITE_P(Cases, FlickerTest,
                         testing::Values(FlickerCase{1.0f, 0.2f, 0.6f, 0, 1.0f}, // +0.2 clamps at 1
                                         FlickerCase{1.0f, 0.2f, 0.6f, 32767, 0.8f}, // -0.2
                                         FlickerCase{0.7f, 0.2f, 0.6f, 32767,
                                                     0.6f}, // 0.5 stops at the floor
                                         FlickerCase{1.0f, 0.0f, 1.0f, 32767, 1.0f}, // steady glow
                                         FlickerCase{0.3f, 0.0f, 0.6f, 16383, 0.6f}));

TEST_F(SceneElementTest, ElementBelowTheSizeFloorIsNotDrawnAndKeepsItsFlicker)
{
    lookAlongZ();
    ProbeElement e(list);
    e.size = 0.05f;
    e.flickerLevel = 0.7f;
    // The size check comes before the flicker step: neither draw records a call, flickerLevel
    // stays 0.7 and no random number is drawn.
    e.draw(&rasterizer);
    e.drawStretched(&rasterizer, 1.0f);
    EXPECT_TRUE(rasterizer.calls.empty());
    EXPECT_FLOAT_EQ(e.flickerLevel, 0.7f);
    EXPECT_EQ(randomDraws(), 0);
    list = nullptr;
}

TEST_F(SceneElementTest, ElementOfTheSmallestSizeIsDrawn)
{
    lookAlongZ();
    ProbeElement e(list);
    // Size 0.1 is drawn while 0.05 is not; each of the two draws records one textured quad.
    e.size = 0.1f;
    e.draw(&rasterizer);
    e.drawStretched(&rasterizer, 1.0f);
    EXPECT_EQ(callsNamed("drawTexturedQuad").size(), 2u);
    list = nullptr;
}

TEST_F(SceneElementTest, DrawSpansTheDiagonalsScaledByCellSize)
{
    lookAlongZ();
    app->marvaneScene->cellSize = 2.0f;
    ProbeElement e(list);
    e.position = {10, 20, -30};
    e.size = 1.5f; // k = 3
    e.draw(&rasterizer);
    const RecordedCall& quad = onlyQuad();
    // Corners are the position plus or minus k on x and y, k being size times cellSize: 1.5 x 2 =
    // 3 gives x 7 or 13 and y 23 or 17, with z unchanged while looking along z.
    const Vec3 corners[4] = {{7, 23, -30}, {13, 23, -30}, {13, 17, -30}, {7, 17, -30}};
    // Texture coordinates per corner differ from the stretched draw's order below.
    const float uv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nearVec3(vertexPosition(quad.vertices[i]), corners[i])) << "corner " << i;
        EXPECT_TRUE(nearFloats(&quad.vertices[i].u, uv[i], 2)) << "corner " << i;
    }
    list = nullptr;
}

TEST_F(SceneElementTest, DrawStretchedSpansRightAndTheStretchedUp)
{
    lookAlongZ();
    app->marvaneScene->cellSize = 2.0f; // not used by the stretched draw
    ProbeElement e(list);
    e.position = {100, 50, 0};
    e.size = 10.0f;
    e.drawStretched(&rasterizer, 1.2f);
    const RecordedCall& quad = onlyQuad();
    // Half the width is the size along the right axis and half the height is size times the
    // stretch along up: 10 gives x 90 to 110, and 10 x 1.2 = 12 gives y 38 to 62.
    const Vec3 corners[4] = {{90, 62, 0}, {110, 62, 0}, {110, 38, 0}, {90, 38, 0}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nearVec3(vertexPosition(quad.vertices[i]), corners[i])) << "corner " << i;
        EXPECT_TRUE(nearFloats(&quad.vertices[i].u, uv[i], 2)) << "corner " << i;
    }
    list = nullptr;
}

TEST_F(SceneElementTest, PruneDeadDeletesTheDeadAndReversesTheSurvivors)
{
    int deletions = 0;
    auto* a = new ProbeElement(list, &deletions);
    auto* b = new ProbeElement(list, &deletions);
    auto* c = new ProbeElement(list, &deletions);
    ASSERT_EQ(listed(list), (std::vector<SceneElement*>{c, b, a}));
    b->dead = true;
    // Deletes b through its destructor, counted once, and relinks the survivors in reverse: c, b,
    // a loses b and becomes a, c.
    pruneDead(&list);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(listed(list), (std::vector<SceneElement*>{a, c}));
    a->dead = true;
    c->dead = true;
    // With every element dead the list head becomes null and all three have been deleted.
    pruneDead(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(deletions, 3);
}

TEST_F(SceneElementTest, FollowParentHangsHalfTheAgeAwayAlongTheOldDirection)
{
    ProbeElement parent(list);
    ProbeElement link(list);
    parent.position = {1, 1, 1};
    link.parent = &parent;
    link.position = {1, 1, 11};
    link.age = 4.0f;
    // The link keeps its direction from the parent, (0, 0, 10) normalised to (0, 0, 1), and sits
    // half its age away: 4 / 2 = 2 gives (1, 1, 3).
    followParent(&link);
    EXPECT_TRUE(nearVec3(link.position, {1, 1, 3}));
    list = nullptr;
}

TEST_F(SceneElementTest, FollowParentOnTopOfTheParentTakesARandomOffset)
{
    ProbeElement parent(list);
    ProbeElement link(list);
    parent.position = {5, 0, 0};
    link.parent = &parent;
    link.position = {5, 0, 0};
    link.age = 2.0f;
    scriptRandom({0, 32767, 0}); // (1, -1, 1), not normalised
    // With no direction to keep, the drawn offset (1, -1, 1) is used unnormalised and scaled by
    // age / 2 = 1, giving (6, -1, 1).
    followParent(&link);
    EXPECT_TRUE(nearVec3(link.position, {6, -1, 1}));
    list = nullptr;
}

TEST_F(SceneElementTest, FollowParentWithoutAParentLeavesTheElement)
{
    ProbeElement link(list);
    link.position = {3, 4, 5};
    link.age = 2.0f;
    // Without a parent the position is left as it was, whatever the age.
    followParent(&link);
    EXPECT_TRUE(nearVec3(link.position, {3, 4, 5}));
    list = nullptr;
}

TEST_F(SceneElementTest, ResetDeletesEveryListedElement)
{
    int deletions = 0;
    // The test never deletes these heap elements; resetMarvaneElements does, which the count of 3
    // confirms.
    new ProbeElement(marvaneElements.trailers, &deletions);
    new ProbeElement(marvaneElements.debris, &deletions);
    new ProbeElement(marvaneElements.creatureTrackers, &deletions);
    marvaneElements.wormSnapshot.count = 3;
    resetMarvaneElements();
    EXPECT_EQ(deletions, 3);
    // Reset also clears the list heads, checked here for trailers, and zeroes wormSnapshot.count.
    EXPECT_EQ(marvaneElements.trailers, nullptr);
    EXPECT_EQ(marvaneElements.wormSnapshot.count, 0);
}
