/*
 * Checks EffectNode, a node in a singly linked list threaded through next, and the helpers that
 * walk such lists. They cover construction defaults, ageing, billboard drawing with a random
 * flicker step, pruning dead nodes, deleting a whole list and the glow blend and texture setup.
 * Nodes link themselves in at the head through linkInto, so a list reads newest first. Draws go to
 * a RecordingRasterizer and random values come from a scripted source. The fixture resets the
 * frame timer and rastbase state around each test, deletes any list left over and detaches the
 * scripted source.
 */
#include "EffectNode.h"
#include "Colour.h"
#include "FrameTimer.h"
#include "NearlyEqual.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A node that reports its own deletion by its label.
struct LabelledNode : EffectNode
{
    // Links itself in when built, so the list's deletion helpers delete it; deleted must outlive
    // the node.
    LabelledNode(EffectNode** list, int label, std::vector<int>* deleted)
        : label(label), deleted(deleted)
    {
        linkInto(list);
    }
    ~LabelledNode() override { deleted->push_back(label); }

    int label;
    std::vector<int>* deleted;
};

// A node whose every draw makes a new node at the head of the list being drawn.
struct BreedingNode : EffectNode
{
    explicit BreedingNode(EffectNode** list) : list(list) { linkInto(list); }
    // The new node goes in before this one draws, so the walk in progress meets a head it did not
    // start from.
    void draw(RasterizerBase* rasterizer) override
    {
        ++draws;
        new BreedingNode(list);
        EffectNode::draw(rasterizer);
    }

    EffectNode** list;
    int draws = 0;
};

class EffectNodeTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetRastbaseState();
        resetFrameTimer();
    }
    void TearDown() override
    {
        // Prune and deleteAll tests leave list null; otherwise any nodes still linked are deleted
        // here.
        if (list)
            list->deleteAll(&list);
        setRandomSource(nullptr);
        resetRastbaseState();
        resetFrameTimer();
    }

    std::vector<int> labelsInList() const
    {
        std::vector<int> labels;
        // The static_cast holds only because every node these tests put in list is a LabelledNode.
        for (EffectNode* node = list; node; node = node->next)
            labels.push_back(static_cast<LabelledNode*>(node)->label);
        return labels;
    }

    void makeLabelled(const std::vector<int>& deadFlags)
    {
        for (size_t i = 0; i < deadFlags.size(); ++i)
            (new LabelledNode(&list, static_cast<int>(i), &deleted))->dead = deadFlags[i];
    }

    EffectNode* list = nullptr;
    std::vector<int> deleted;
    RecordingRasterizer rasterizer;
};

struct FlickerCase
{
    float brightness;
    float flicker;
    float minBrightness;
    int rand; // 0 steps up by the whole flicker, 32767 down
    float expected;
};

// Brightness moves by the flicker amount, is capped at 1 and then held at minBrightness or above.
// For example, 0.5 stepping down by 0.5 gives 0, which is held at 0.2.
constexpr FlickerCase flickerCases[] = {
    {0.9f, 0.5f, 0.0f, 0, 1.0f},     // capped at 1
    {0.5f, 0.5f, 0.2f, 32767, 0.2f}, // held at the minimum
    {0.5f, 0.2f, 0.0f, 0, 0.7f},     // free step up
    {0.5f, 0.2f, 0.0f, 32767, 0.3f}, // free step down
    {1.0f, 0.0f, 1.0f, 12345, 1.0f}, // no flicker at all
    {0.8f, 0.5f, 1.5f, 0, 1.5f},     // a minimum above 1 wins over the cap
};
} // namespace

TEST_F(EffectNodeTest, BaseConstructorSetsTheStatedValues)
{
    colourGain = 0.75f;
    EffectNode node;
    EXPECT_FLOAT_EQ(node.maxSpeed, 1.0f);
    EXPECT_FLOAT_EQ(node.lifetime, 100000000.0f);
    // intensity comes from colourGain at construction, here 0.75.
    EXPECT_FLOAT_EQ(node.intensity, 0.75f);
    EXPECT_FLOAT_EQ(node.brightness, 1.0f);
    EXPECT_FLOAT_EQ(node.flicker, 0.0f);
    EXPECT_FLOAT_EQ(node.minBrightness, 0.0f);
    EXPECT_FLOAT_EQ(node.age, 0.0f);
    EXPECT_FLOAT_EQ(node.phase, 0.0f);
    EXPECT_EQ(node.dead, 0);
    EXPECT_EQ(node.next, nullptr);
    EXPECT_TRUE(nearVec3(node.colour, {0, 0, 0}));
}

TEST_F(EffectNodeTest, UpdateAgesByTheFrameStep)
{
    EffectNode node;
    node.lifetime = 4.0f;
    frameTimer.frameDelta = 0.5f;
    node.update();
    node.update();
    EXPECT_FLOAT_EQ(node.age, 1.0f);
    // Two steps of 0.5 make age 1.0, and phase is age over lifetime: 1.0 / 4.0 = 0.25.
    EXPECT_FLOAT_EQ(node.phase, 0.25f);
}

TEST_F(EffectNodeTest, DrawScaledPutsTheCornersAlongTheBillboardDiagonals)
{
    rasterizer.billboardRightPlusUp = {1.0f, 1.0f, 0.0f};
    rasterizer.billboardRightMinusUp = {1.0f, -1.0f, 0.0f};
    EffectNode node;
    node.position = {10.0f, 20.0f, 30.0f};
    node.size = 2.0f;
    node.colour = {1.0f, 0.5f, 0.25f};
    node.intensity = 0.8f;
    // A minimum of 1 pins brightness at 1, so the corner colours are colour times intensity: 0.8,
    // 0.4, 0.2.
    node.minBrightness = 1.0f;
    node.drawScaled(&rasterizer, 1.5f);

    ASSERT_EQ(rasterizer.calls.size(), 1u);
    const RecordedCall& quad = rasterizer.calls[0];
    ASSERT_EQ(quad.name, "drawTexturedQuad");
    // s = 3: position - D2 s, + D1 s, + D2 s, - D1 s.
    const Vertex expected[4] = {{7, 23, 30, 0.8f, 0.4f, 0.2f, 1, 0, 1},
                                {13, 23, 30, 0.8f, 0.4f, 0.2f, 1, 0, 0},
                                {13, 17, 30, 0.8f, 0.4f, 0.2f, 1, 1, 0},
                                {7, 17, 30, 0.8f, 0.4f, 0.2f, 1, 1, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(nearFloats(&quad.vertices[i].x, &expected[i].x, 9)) << "corner " << i;

    // draw is the same at scale 1: s = 2.
    rasterizer.forgetCalls();
    node.draw(&rasterizer);
    ASSERT_EQ(rasterizer.calls.size(), 1u);
    const float unscaled[4][2] = {{8, 22}, {12, 22}, {12, 18}, {8, 18}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(nearFloats(&rasterizer.calls[0].vertices[i].x, unscaled[i], 2)) << i;
}

TEST_F(EffectNodeTest, FlickerStepIsClampedToOneAndTheMinimum)
{
    for (const FlickerCase& c : flickerCases) {
        scriptRandom({c.rand});
        EffectNode node;
        node.size = 1.0f;
        node.colour = {1.0f, 1.0f, 1.0f};
        node.intensity = 1.0f;
        node.brightness = c.brightness;
        node.flicker = c.flicker;
        node.minBrightness = c.minBrightness;
        rasterizer.forgetCalls();
        node.draw(&rasterizer);
        EXPECT_NEAR(node.brightness, c.expected, 1e-5) << c.brightness << " by " << c.flicker;
        // With colour and intensity at 1, the red of the first corner equals the stepped
        // brightness.
        EXPECT_NEAR(rasterizer.calls[0].vertices[0].r, c.expected, 1e-5);
    }
}

TEST_F(EffectNodeTest, NodeBelowTheSmallestSizeDrawsNothingAndKeepsItsBrightness)
{
    scriptRandom({0});
    EffectNode node;
    node.size = 0.0999f;
    node.brightness = 0.5f;
    node.flicker = 0.3f;
    node.draw(&rasterizer);
    EXPECT_TRUE(rasterizer.calls.empty());
    // The node is skipped before any flicker step, so the 0.5 stays.
    EXPECT_FLOAT_EQ(node.brightness, 0.5f);
    // At exactly the smallest size it shows and flickers up by the whole step.
    node.size = 0.1f;
    node.draw(&rasterizer);
    EXPECT_EQ(rasterizer.calls.size(), 1u);
    EXPECT_FLOAT_EQ(node.brightness, 0.8f);
}

TEST_F(EffectNodeTest, PruneDeletesTheDeadAndKeepsTheSurvivorsReversed)
{
    makeLabelled({0, 1, 0, 0, 1}); // list order, newest first: 4 3 2 1 0
    ASSERT_EQ(labelsInList(), (std::vector<int>{4, 3, 2, 1, 0}));
    pruneNodeList(&list);
    // Walking newest first, 4 and 1 are deleted in that order; the survivors 3, 2, 0 come back
    // reversed.
    EXPECT_EQ(labelsInList(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(deleted, (std::vector<int>{4, 1}));
}

TEST_F(EffectNodeTest, PruneWithoutDeadNodesOnlyReverses)
{
    makeLabelled({0, 0, 0});
    pruneNodeList(&list);
    EXPECT_EQ(labelsInList(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(deleted.empty());
}

TEST_F(EffectNodeTest, PruneOfAnAllDeadListLeavesItEmpty)
{
    makeLabelled({1, 1, 1});
    pruneNodeList(&list);
    EXPECT_EQ(list, nullptr);
    // Deleted in list order, newest first.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 0}));
}

TEST_F(EffectNodeTest, DeleteAllEmptiesTheListFromItsHead)
{
    makeLabelled({0, 1, 0});
    list->deleteAll(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 0}));
}

TEST_F(EffectNodeTest, NodesMadeDuringAWalkAreNotVisited)
{
    BreedingNode* first = new BreedingNode(&list);
    BreedingNode* second = new BreedingNode(&list);
    second->size = first->size = 1.0f;
    // Each draw adds a node at the head, but the walk began at the old head, so only the first two
    // draw and the list ends with four.
    drawNodeList(&rasterizer, list);
    EXPECT_EQ(first->draws, 1);
    EXPECT_EQ(second->draws, 1);
    int listed = 0;
    for (EffectNode* node = list; node; node = node->next)
        ++listed;
    EXPECT_EQ(listed, 4);
    // The batch holds the two nodes that were there when the walk began.
    EXPECT_EQ(rasterizer.describeCalls(),
              (std::vector<std::string>{"beginPrimitives(42)", "drawTexturedQuad(4 vertices)",
                                        "drawTexturedQuad(4 vertices)", "endPrimitives()"}));
}

TEST_F(EffectNodeTest, GlowSelectorBlendsAdditivelyWithTexture104)
{
    selectGlowTexture(&rasterizer);
    EXPECT_EQ(rasterizer.describeCalls(),
              (std::vector<std::string>{"setBlend(46, 46)", "selectTexture(0, 104, 471)"}));
}
