/*
 * Checks how a Nebula builds its cloud textures and refines them. The initial pass runs inside the
 * constructor and gives one texture per leaf with clouds. Each later refineNebula step paints
 * final textures within a texel budget that follows the frame rate, and progress text is drawn
 * while refining. Flat scripted noise makes every leaf lit or every leaf dark, while the fixture's
 * seed gives worked colours. Texture ids, sizes, pixels and texture coordinates are read back from
 * the recording rasterizer.
 */
#include "NebulaFixture.h"

#include <cmath>
#include <cstdio>

namespace {
// Each side is 8 shifted left by the clamped detail: {-1, 9} clamps to 0 and 3, giving 8 and 64.
// Memory 2 caps the final detail at 2, giving 32, while memory 3 leaves 64. A final detail below
// the initial one, as in {1, 0}, is kept as it is.
struct DetailCase
{
    int initialDetail;
    int finalDetail;
    int textureMemory;
    int initialSide;
    int finalSide;
};

// Details outside 0..3 are clamped; low texture memory caps the final detail at 2.
constexpr DetailCase detailCases[] = {
    {0, 2, 4 << 20, 8, 32},  {1, 1, 4 << 20, 16, 16}, {0, 3, 2, 8, 32},
    {0, 3, 3, 8, 64},        {0, 3, 4 << 20, 8, 64},  {-3, -3, 4 << 20, 8, 8},
    {-1, 9, 4 << 20, 8, 64}, {1, 0, 4 << 20, 16, 8},
};

class NebulaDetail : public NebulaFixture, public testing::WithParamInterface<DetailCase>
{
};

// Refinement steps until the final pass is done, with a bound against a stuck pass.
void refineToTheEnd(Nebula& sky)
{
    // Every step is counted, so a refinement that never finishes stops the loop after 100000 steps
    // instead of hanging the test.
    for (int steps = 0; !sky.finalDone() && steps < 100000; ++steps)
        sky.refineNebula();
}

class NebulaFinalDetail : public NebulaFixture, public testing::WithParamInterface<int>
{
};

class NebulaRefine : public NebulaFixture
{
  protected:
    std::string percentText(float progress)
    {
        char text[16];
        // %0.0f rounds to a whole percent: 0.5 gives "50%" and 0.0026 gives "0%".
        std::snprintf(text, sizeof text, "%0.0f%%", progress * 100.0f);
        return text;
    }
};
} // namespace

TEST_P(NebulaDetail, TexturesOfTheInitialPassHaveTheDetailSide)
{
    const DetailCase& c = GetParam();
    app.nebula->initialCloudDetail = c.initialDetail;
    app.nebula->finalCloudDetail = c.finalDetail;
    // The initial textures are already created when build() returns, so memory and details must be
    // set before it.
    rasterizer.textureMemory = c.textureMemory;
    Nebula& sky = build();
    EXPECT_EQ(sky.initialSide(), c.initialSide);
    EXPECT_EQ(sky.finalSide(), c.finalSide);
    EXPECT_TRUE(sky.initialDone());
    auto textures = callsNamed("createTexture");
    ASSERT_FALSE(textures.empty());
    // Ids must rise strictly, and id minus 8192 is the leaf index whose hasClouds is checked.
    int previous = -1;
    for (const RecordedCall* call : textures) {
        int id = static_cast<int>(call->numbers[0]);
        EXPECT_GT(id, previous);
        EXPECT_GE(id, 8192);
        EXPECT_LT(id, 8192 + 384);
        EXPECT_TRUE(sky.leaf(id - 8192).hasClouds);
        EXPECT_EQ(call->imageWidth, c.initialSide);
        EXPECT_EQ(call->imageHeight, c.initialSide);
        EXPECT_EQ(call->imageBits, 24);
        // One level, repeat, linear filters.
        EXPECT_EQ(std::vector<float>(call->numbers.begin() + 1, call->numbers.end()),
                  (std::vector<float>{46, 490, 490, 174, 174}));
        previous = id;
    }
    // Every leaf with clouds has its texture; the dark ones have none.
    int lit = 0;
    for (int i = 0; i < Nebula::leafCount; ++i)
        lit += sky.leaf(i).hasClouds ? 1 : 0;
    EXPECT_EQ(static_cast<int>(textures.size()), lit);
}

INSTANTIATE_TEST_SUITE_P(Details, NebulaDetail, testing::ValuesIn(detailCases));

TEST_F(NebulaRefine, AllBlackLeavesGetNoTextureAndAreSkipped)
{
    // Every random draw gives this same value, so the noise is black in every direction and no
    // leaf gets clouds.
    scriptRandom({blackEverywhere});
    Nebula& sky = build();
    EXPECT_TRUE(callsNamed("createTexture").empty());
    for (int i = 0; i < Nebula::leafCount; ++i)
        ASSERT_FALSE(sky.leaf(i).hasClouds);
    // Nothing is left to refine: the final pass ends at its first step.
    sky.refineNebula();
    EXPECT_TRUE(sky.finalDone());
    EXPECT_TRUE(callsNamed("createTexture").empty());
}

TEST_F(NebulaRefine, InitialPassPaintsTheNoiseColourOfEveryTexel)
{
    scriptRandom({litEverywhere});
    build();
    auto textures = callsNamed("createTexture");
    // Lit noise puts clouds on every leaf, so there are 384 textures, each 8 x 8 texels of 3
    // bytes.
    ASSERT_EQ(textures.size(), 384u);
    // Flat noise, hue 0, saturation 0.25, value 1: (255, 191, 191).
    const std::vector<unsigned char>& pixels = textures[17]->imagePixels;
    ASSERT_EQ(pixels.size(), 8u * 8u * 3u);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        EXPECT_EQ(pixels[i], 255);
        // A saturation of 0.25 scales the other two channels to 255 x 0.75 = 191.25; the tolerance
        // of 1 absorbs the rounding.
        EXPECT_NEAR(pixels[i + 1], 191, 1);
        EXPECT_NEAR(pixels[i + 2], 191, 1);
    }
}

TEST_F(NebulaRefine, CloudTexelsTakeTheNoiseColourOfTheirDirection)
{
    // Without stars the first colour drawn is a texel's, so the noise and hue offset are those
    // of the fixture's seed. Columns run from corner 0 towards corner 3, rows towards corner 1,
    // and each texel's direction is taken at length 1.5. Colours worked out apart from this
    // code. Leaf 357 lies on the top face: corner 0 (0, 2500, -625), corner 1 (0, 2500, 0),
    // corner 3 (625, 2500, -625). Leaf 47 on the bottom face: corner 0 (1875, -2500, -625),
    // corner 1 (1875, -2500, 0), corner 3 (2500, -2500, -625).
    struct TexelCase
    {
        int leaf;
        int texel;
        unsigned char rgb[3];
    };
    const TexelCase cases[] = {
        {357, 0, {35, 42, 21}},  // (0, 1.45521, -0.36380)
        {357, 7, {42, 68, 35}},  // (0.35355, 1.41421, -0.35355)
        {357, 29, {92, 99, 57}}, // column 5, row 3: (0.26112, 1.46225, -0.20889)
        {357, 56, {57, 65, 38}}, // (0, 1.5, 0)
        {357, 63, {55, 62, 42}}, // (0.36380, 1.45521, 0)
        {47, 30, {46, 73, 37}},  // column 6, row 3: (1.03574, -1.07410, -0.15344)
        {47, 38, {68, 103, 52}}, // column 6, row 4: (1.03812, -1.07657, -0.11535)
        {47, 39, {78, 114, 58}}, // column 7, row 4: (1.05763, -1.05763, -0.11332)
    };
    app.nebula->starDensity = 0;
    build();
    for (const TexelCase& c : cases) {
        const RecordedCall* leafTexture = nullptr;
        for (const RecordedCall* call : callsNamed("createTexture")) {
            // The last matching call is kept. A texel index is row x 8 + column, so 29 is 3 x 8 +
            // 5.
            if (call->numbers[0] == static_cast<float>(8192 + c.leaf))
                leafTexture = call;
        }
        ASSERT_NE(leafTexture, nullptr) << "leaf " << c.leaf;
        const std::vector<unsigned char>& pixels = leafTexture->imagePixels;
        ASSERT_EQ(pixels.size(), 8u * 8u * 3u);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(pixels[3 * c.texel + channel], c.rgb[channel])
                << "leaf " << c.leaf << " texel " << c.texel << " channel " << channel;
    }
}

TEST_F(NebulaRefine, RefinementSpendsTheBudgetAndReportsProgressLeafByLeaf)
{
    scriptRandom({litEverywhere});
    app.global->showNebulaRefinementProgress = 1;
    Nebula& sky = build();
    rasterizer.forgetCalls();
    // 16 x 16 texels a leaf; the budget grows 5 % a step at 60 frames a second.
    const int perLeaf = 16 * 16;
    // Worked: step 1 spends 128 texels and no leaf is done yet. The budget grows to 134.4, of
    // which step 2 spends 134, making 262 in all, so one 16 x 16 leaf is done.
    float budget = 128.0f;
    long spent = 0;
    size_t textureCount = 0;
    int step = 0;
    while (!sky.finalDone()) {
        ASSERT_LT(step, 1000);
        size_t textsBefore = rasterizer.texts.size();
        sky.refineNebula();
        ++step;
        // Only the whole part of the budget counts as spent.
        spent += static_cast<long>(budget);
        budget = std::min(budget * 1.05f, 4096.0f);
        long leavesDone = std::min<long>(spent / perLeaf, Nebula::leafCount);
        auto textures = callsNamed("createTexture");
        ASSERT_EQ(static_cast<long>(textures.size()), leavesDone) << "step " << step;
        for (size_t t = textureCount; t < textures.size(); ++t) {
            // Final ids are 16384 plus the order of creation, which with every leaf lit is also
            // the leaf index.
            EXPECT_EQ(textures[t]->numbers[0], 16384.0f + t);
            EXPECT_EQ(textures[t]->imageWidth, 16);
        }
        textureCount = textures.size();
        // Each step draws exactly one text, the last one too; its value is checked only while
        // refinement goes on.
        ASSERT_EQ(rasterizer.texts.size(), textsBefore + 1);
        if (!sky.finalDone()) {
            EXPECT_FLOAT_EQ(sky.progress(), static_cast<float>(leavesDone) / 384.0f);
            EXPECT_EQ(rasterizer.texts.back(), percentText(leavesDone / 384.0f));
        }
    }
    // The first step spends 128 texels, less than one leaf, so it reports 0%.
    EXPECT_EQ(rasterizer.texts.front(), "0%");
    // Done: no more work and no more text.
    size_t texts = rasterizer.texts.size();
    sky.refineNebula();
    EXPECT_EQ(rasterizer.texts.size(), texts);
    EXPECT_EQ(callsNamed("createTexture").size(), 384u);
}

TEST_F(NebulaRefine, ProgressTextOnlyInSaverModeWithTheSettingOn)
{
    struct ProgressCase
    {
        bool saverMode;
        int showProgress;
        bool shown;
    };
    const ProgressCase cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
    for (const ProgressCase& c : cases) {
        app.saverMode = c.saverMode;
        // Preview mode is set opposite to saver mode, so the third case is a preview with the
        // setting on.
        app.previewMode = !c.saverMode;
        app.global->showNebulaRefinementProgress = c.showProgress;
        Nebula& sky = build();
        // Both records are cleared after build(), so only the single refineNebula step is judged.
        rasterizer.texts.clear();
        rasterizer.forgetCalls();
        sky.refineNebula();
        EXPECT_EQ(!rasterizer.texts.empty(), c.shown);
        if (c.shown) {
            auto text = callsNamed("drawTextDefault");
            EXPECT_EQ(text[0]->numbers, (std::vector<float>{326, 1.0f, 16.0f}));
        }
    }
}

TEST_F(NebulaRefine, EqualDetailsNeverRefineNorShowProgress)
{
    // With the final detail equal to the initial 0 there is nothing to refine: steps record no
    // call, the final pass never counts as done and the budget keeps its starting 128.
    app.nebula->finalCloudDetail = 0;
    app.global->showNebulaRefinementProgress = 1;
    Nebula& sky = build();
    rasterizer.forgetCalls();
    for (int i = 0; i < 10; ++i)
        sky.refineNebula();
    EXPECT_TRUE(rasterizer.calls.empty());
    EXPECT_FALSE(sky.finalDone());
    EXPECT_FLOAT_EQ(sky.budget(), 128.0f);
}

TEST_F(NebulaRefine, BudgetFollowsTheFrameRateWithinItsBounds)
{
    scriptRandom({litEverywhere});
    app.nebula->finalCloudDetail = 2;
    Nebula& sky = build();
    float expected = 128.0f;
    struct Phase
    {
        float frameRate;
        int steps;
        float factor;
    };
    // Up to the ceiling and a step past it, then down to the floor and a step past it.
    const Phase phases[] = {{36.0f, 74, 1.05f}, {35.0f, 84, 0.95f}};
    bool reachedCeiling = false;
    bool reachedFloor = false;
    for (const Phase& phase : phases) {
        setFrameRate(phase.frameRate);
        for (int i = 0; i < phase.steps; ++i) {
            ASSERT_FALSE(sky.finalDone());
            sky.refineNebula();
            expected = std::clamp(expected * phase.factor, 64.0f, 4096.0f);
            // The tolerance is relative, one part in ten thousand of the expected budget, so float
            // drift over many steps is allowed.
            ASSERT_NEAR(sky.budget(), expected, expected * 1e-4f) << "step " << i;
            reachedCeiling |= sky.budget() == 4096.0f;
            reachedFloor |= sky.budget() == 64.0f;
        }
    }
    EXPECT_TRUE(reachedCeiling);
    EXPECT_TRUE(reachedFloor);
}

TEST_P(NebulaFinalDetail, FinalTexturesReplaceTheInitialOnesAllAtOnce)
{
    app.nebula->finalCloudDetail = GetParam();
    // Detail 1 gives 16 texels a side and detail 2 gives 32.
    const int side = 8 << GetParam();
    Nebula& sky = build();
    rasterizer.forgetCalls();
    refineToTheEnd(sky);
    ASSERT_TRUE(sky.finalDone());
    auto textures = callsNamed("createTexture");
    ASSERT_FALSE(textures.empty());
    for (const RecordedCall* call : textures) {
        int id = static_cast<int>(call->numbers[0]);
        EXPECT_GE(id, 16384);
        EXPECT_TRUE(sky.leaf(id - 16384).hasClouds);
        EXPECT_EQ(call->imageWidth, side);
        EXPECT_EQ(call->imageHeight, side);
    }

    rasterizer.forgetCalls();
    sky.orbitCamera();
    sky.drawNebula();
    for (const RecordedCall* call : callsNamed("selectTexture")) {
        int id = static_cast<int>(call->numbers[1]);
        EXPECT_TRUE(id == 203 || (id >= 16384 && id < 16384 + 384)) << id;
    }
    // Texel centres meet at the patch edges of the final textures.
    auto quads = callsNamed("drawTexturedQuad");
    ASSERT_FALSE(quads.empty());
    // Half a texel in from each edge: at side 16 that is 1/32 = 0.03125, so u and v run from
    // 0.03125 to 0.96875.
    const float m = 0.5f / static_cast<float>(side);
    const float uv[4][2] = {{m, m}, {m, 1 - m}, {1 - m, 1 - m}, {1 - m, m}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quads[0]->vertices[i].u, uv[i][0]);
        EXPECT_FLOAT_EQ(quads[0]->vertices[i].v, uv[i][1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Details, NebulaFinalDetail, testing::Values(1, 2));
