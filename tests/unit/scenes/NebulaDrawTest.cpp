/*
 * Checks what drawNebula sends to the recording rasterizer: the order of blend, enable, texture
 * and batch calls, which leaves are culled, the vertices of cloud quads, star sprites and star
 * points, and how the run mode caps the stars drawn per leaf. Each frame runs orbitCamera first to
 * set the view, then forgets the recorded calls so only drawNebula's calls are inspected. The
 * helpers fold the call stream into a skeleton with each run of cloud quads as one "cloud" step,
 * or pick out the calls inside one batch. Cloud texture ids are read back as 8192 plus a leaf
 * index.
 */
#include "NearlyEqual.h"
#include "NebulaFixture.h"
#include "NebulaStar.h"

#include <cmath>

namespace {
enum class RunMode
{
    saver,
    configure,
    preview,
    passwordChange
};

struct StarModeCase
{
    RunMode mode;
    int density;
    int perLeaf;
};

// perLeaf is how many leading slots of each visible leaf the mode draws; saver and password change
// draw all 32, and a low density can bring a mode's share to 0, as preview with density 4 shows.
constexpr StarModeCase starModeCases[] = {
    {RunMode::saver, 32, 32},          {RunMode::configure, 32, 10}, {RunMode::preview, 32, 6},
    {RunMode::passwordChange, 32, 32}, {RunMode::configure, 5, 1},   {RunMode::preview, 4, 0},
};

bool isCloudTexture(const RecordedCall& call)
{
    // numbers[1] holds the texture id; the range takes in ids from 8192 up to 16384 + 383.
    return call.name == "selectTexture" && call.numbers[1] >= 8192 && call.numbers[1] < 16384 + 384;
}

class NebulaDraw : public NebulaFixture
{
  protected:
    // The frame's calls with each cloud quad (texture, begin, quad, end) as one "cloud" and the
    // primitives and uploads left out.
    std::vector<std::string> skeleton() const
    {
        std::vector<std::string> steps;
        const std::vector<RecordedCall>& calls = rasterizer.calls;
        for (size_t i = 0; i < calls.size(); ++i) {
            // Reading calls i + 1 to i + 3 assumes each cloud texture is followed by its begin,
            // its quad and its end; consecutive clouds fold into one step so the skeleton does not
            // depend on how many leaves are visible.
            if (isCloudTexture(calls[i])) {
                EXPECT_EQ(calls[i + 1].describe(), "beginPrimitives(42)");
                EXPECT_EQ(calls[i + 2].name, "drawTexturedQuad");
                EXPECT_EQ(calls[i + 3].describe(), "endPrimitives()");
                if (steps.empty() || steps.back() != "cloud")
                    steps.push_back("cloud");
                // Skips the three calls just checked, so the loop's increment lands on the call
                // after the cloud's end.
                i += 3;
            } else if (calls[i].name != "drawTexturedQuad" && calls[i].name != "drawPoint" &&
                       calls[i].name != "createTexture") {
                // Points, sprite quads and texture uploads vary with the stars and leaves in view,
                // so only the other calls make up the skeleton.
                steps.push_back(calls[i].describe());
            }
        }
        return steps;
    }

    // The primitives drawn between the begin of the given kind and its end.
    std::vector<const RecordedCall*> batch(const char* begin) const
    {
        std::vector<const RecordedCall*> found;
        // Any endPrimitives closes the batch, and calls from every batch opened by the same begin
        // over the frame are gathered into one list.
        bool inside = false;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.describe() == begin)
                inside = true;
            else if (call.name == "endPrimitives")
                inside = false;
            else if (inside)
                found.push_back(&call);
        }
        return found;
    }

    std::vector<const RecordedCall*> spriteBatch() const
    {
        // The sprite batch is the only quad batch after texture 203.
        std::vector<const RecordedCall*> found;
        // Both flags drop at the next end, so a later quad batch not preceded by the star texture
        // is not taken as sprites.
        bool afterStarTexture = false;
        bool inside = false;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.describe() == "selectTexture(0, 203, 471)")
                afterStarTexture = true;
            else if (afterStarTexture && call.describe() == "beginPrimitives(42)")
                inside = true;
            else if (call.name == "endPrimitives")
                inside = afterStarTexture = false;
            else if (inside)
                found.push_back(&call);
        }
        return found;
    }

    void setMode(RunMode mode)
    {
        // Exactly one of the four mode flags is set for the given mode.
        app.saverMode = mode == RunMode::saver;
        app.configureMode = mode == RunMode::configure;
        app.previewMode = mode == RunMode::preview;
        app.passwordChangeMode = mode == RunMode::passwordChange;
    }

    void drawFrame(Nebula& sky)
    {
        // orbitCamera records its own call; forgetting it leaves only drawNebula's calls for the
        // checks.
        sky.orbitCamera();
        rasterizer.forgetCalls();
        sky.drawNebula();
    }
};

class NebulaStarModes : public NebulaDraw, public testing::WithParamInterface<StarModeCase>
{
};

// The tail every frame shares after the clouds: the sprite batch under the star texture, then the
// point batch under the other blend.
const std::vector<std::string> starPasses = {
    "setBlend(46, 46)", "selectTexture(0, 203, 471)", "beginPrimitives(42)", "endPrimitives()",
    "disable(103)",     "setBlend(49, 46)",           "enable(144)",         "beginPrimitives(35)",
    "endPrimitives()"};

template <class T> std::vector<T> joined(std::vector<T> head, const std::vector<T>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
} // namespace

TEST_F(NebulaDraw, FrameDrawsCloudsThenStarSpritesThenStarPoints)
{
    Nebula& sky = build();
    drawFrame(sky);
    // The frame opens with its blend and enable, then all cloud quads as one step, then the star
    // passes.
    EXPECT_EQ(skeleton(), joined({"setBlend(46, 45)", "enable(111)", "cloud"}, starPasses));
    // The visibility passes leave the rasterizer drawing.
    EXPECT_EQ(rasterizer.drawsWhileSelecting, 0);
    EXPECT_FALSE(rasterizer.selectMode);
    for (const RecordedCall* call : spriteBatch())
        EXPECT_EQ(call->name, "drawTexturedQuad");
    auto points = batch("beginPrimitives(35)");
    ASSERT_FALSE(points.empty());
    for (const RecordedCall* call : points)
        EXPECT_EQ(call->name, "drawPoint");
}

TEST_F(NebulaDraw, MotionBlurAddsTheCloudsToThePreviousFrame)
{
    app.display->motionBlurValue = 85;
    Nebula& sky = build();
    drawFrame(sky);
    // Motion blur changes only the second argument of the opening blend, from 45 to 46; the rest
    // of the frame is the same.
    EXPECT_EQ(skeleton(), joined({"setBlend(46, 46)", "enable(111)", "cloud"}, starPasses));
}

TEST_F(NebulaDraw, ShowNebulaZeroDrawsNoCloudsButStarsAndStillRefines)
{
    app.nebula->showNebula = 0;
    Nebula& sky = build();
    drawFrame(sky);
    EXPECT_EQ(skeleton(), joined({"setBlend(46, 45)", "enable(111)"}, starPasses));
    EXPECT_FALSE(batch("beginPrimitives(35)").empty());
    // The budget rising above 128 after one frame shows refinement still ran although no cloud was
    // drawn.
    EXPECT_GT(sky.budget(), 128.0f);
    EXPECT_FALSE(sky.finalDone());
}

TEST_F(NebulaDraw, CloudQuadSpansItsLeafWithTheBrightnessAndTexelCentres)
{
    app.nebula->nebulaBrightness = 60;
    Nebula& sky = build();
    drawFrame(sky);
    const std::vector<RecordedCall>& calls = rasterizer.calls;
    int checked = 0;
    // Half a texel of an 8-texel side, so the coordinates run from 0.0625 to 0.9375 and sample
    // texel centres.
    const float m = 0.5f / 8.0f;
    const float uv[4][2] = {{m, m}, {m, 1 - m}, {1 - m, 1 - m}, {1 - m, m}};
    for (size_t i = 0; i < calls.size(); ++i) {
        if (!isCloudTexture(calls[i]))
            continue;
        // The cloud texture id less 8192 gives the leaf the quad belongs to.
        const NebulaFace& leaf = sky.leaf(static_cast<int>(calls[i].numbers[1]) - 8192);
        EXPECT_TRUE(leaf.visible);
        EXPECT_TRUE(leaf.hasClouds);
        // The quad is two calls after its texture, behind the begin.
        const std::vector<Vertex>& v = calls[i + 2].vertices;
        for (int c = 0; c < 4; ++c) {
            // Brightness 60 shows as 0.8 in each colour channel, with alpha 1 and the leaf's cube
            // corners, not its sky corners, as positions.
            const Vertex expected = {leaf.corners[c].cube->x,
                                     leaf.corners[c].cube->y,
                                     leaf.corners[c].cube->z,
                                     0.8f,
                                     0.8f,
                                     0.8f,
                                     1.0f,
                                     uv[c][0],
                                     uv[c][1]};
            EXPECT_TRUE(nearFloats(&v[c].x, &expected.x, 9)) << "leaf " << leaf.leafIndex;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(NebulaDraw, OnlyLeavesInViewAreDrawn)
{
    // At scene time 0 the orbit camera sits at (1, 0, 0) looking at the centre, along -x: face 1
    // fills the view, face 3 is behind.
    Nebula& sky = build();
    drawFrame(sky);
    const int front = 1;
    const int behind = 3;
    const int side = 2;
    int sideVisible = 0;
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(sky.leaf(front * 64 + i).visible) << "front leaf " << i;
        EXPECT_FALSE(sky.leaf(behind * 64 + i).visible) << "back leaf " << i;
        // The side face is seen edge on, so some but not all of its leaves pass, as the bounds
        // below require.
        sideVisible += sky.leaf(side * 64 + i).visible ? 1 : 0;
    }
    EXPECT_GT(sideVisible, 0);
    EXPECT_LT(sideVisible, 64);
    for (const RecordedCall& call : rasterizer.calls) {
        if (isCloudTexture(call)) {
            int leaf = static_cast<int>(call.numbers[1]) - 8192;
            EXPECT_NE(leaf / 64, behind);
        }
    }
}

TEST_F(NebulaDraw, VisibilityIsTestedOnFacesAndQuartersOnly)
{
    Nebula& sky = build();
    drawFrame(sky);
    // Per face and level 0 to 3: at level 0 the root; at level 1 its four quarters when the
    // root is in view; at levels 2 and 3 the quarters still out of view. A face out of view
    // tests its root at every level. The cloud pass and the star pass test the same directions.
    std::vector<int> onePass;
    int visibleFaces = 0;
    for (int f = 0; f < 6; ++f) {
        const NebulaFace& root = sky.face(f);
        if (!root.visible) {
            // A face out of view tests its root once at each of the four levels.
            onePass.insert(onePass.end(), 4, root.name);
            continue;
        }
        ++visibleFaces;
        onePass.push_back(root.name);
        for (const NebulaFace* quarter : root.children)
            onePass.push_back(quarter->name);
        for (int level = 2; level <= 3; ++level) {
            for (const NebulaFace* quarter : root.children) {
                if (!quarter->visible)
                    onePass.push_back(quarter->name);
            }
        }
    }
    // The cloud pass and the star pass each test the same names, so the whole list is one pass
    // twice.
    EXPECT_EQ(rasterizer.loadedNames, joined(onePass, onePass));
    EXPECT_GT(visibleFaces, 0);
    EXPECT_LT(visibleFaces, 6);
    // Everything below a quarter shares its verdict.
    for (int i = 0; i < Nebula::leafCount; ++i) {
        const NebulaFace& leaf = sky.leaf(i);
        // A leaf's grandparent is the depth-1 quarter whose verdict it shares.
        const NebulaFace* quarter = leaf.parent->parent;
        ASSERT_EQ(quarter->depth, 1);
        EXPECT_EQ(leaf.visible, quarter->visible) << "leaf " << i;
        EXPECT_EQ(leaf.parent->visible, quarter->visible) << "leaf " << i;
    }
}

TEST_F(NebulaDraw, NarrowViewIntoOneQuarterShowsExactlyItsSixteenLeaves)
{
    // From the centre towards (-0.5, -1, 0.5) on the bottom face with a 20 degree view: only
    // the bottom face's second quarter (x -1..0, z 0..1) is in sight, and of the face's root
    // only the triangle (c0, c1, c2).
    scriptRandom({litEverywhere});
    Nebula& sky = build();
    // A frame with the whole face 1 in view goes first: this view forgets it.
    drawFrame(sky);
    Vec3 eye = {0.0f, 0.0f, 0.0f};
    Vec3 target = {-1250.0f, -2500.0f, 1250.0f};
    Vec3 up = {0.0f, 1.0f, 0.0f};
    // The arguments are eye, target, up, the 20 degree view, then the near and far distances
    // orbitCamera also uses.
    rasterizer.setCamera(&eye, &target, &up, 20.0f, 1.01f, 65536.0f);
    rasterizer.forgetCalls();
    sky.drawNebula();
    for (int i = 0; i < Nebula::leafCount; ++i)
        EXPECT_EQ(sky.leaf(i).visible, i >= 16 && i < 32) << "leaf " << i;
    std::vector<int> drawn;
    for (const RecordedCall& call : rasterizer.calls) {
        if (isCloudTexture(call))
            drawn.push_back(static_cast<int>(call.numbers[1]) - 8192);
    }
    std::vector<int> quarter;
    for (int i = 16; i < 32; ++i)
        quarter.push_back(i);
    // The clouds drawn are those sixteen leaves and come in ascending leaf order.
    EXPECT_EQ(drawn, quarter);
}

TEST_F(NebulaDraw, BigStarsAreSpritesFourTimesTheirSize)
{
    scriptRandom({litEverywhere});
    colourGain = 0.5f;
    Nebula& sky = build();
    drawFrame(sky);
    // The first sprite is the bright star of the first visible leaf.
    const NebulaStar* first = nullptr;
    for (int i = 0; i < Nebula::leafCount && !first; ++i) {
        if (sky.leaf(i).visible)
            first = sky.leaf(i).stars[0];
    }
    ASSERT_NE(first, nullptr);
    ASSERT_FLOAT_EQ(first->size, 6.0f);
    auto sprites = spriteBatch();
    ASSERT_FALSE(sprites.empty());
    const Vertex& corner = sprites[0]->vertices[0];
    // Corner 0's offset, 24 × D2, is four times the bright star's size of 6.
    const Vec3& d2 = rasterizer.billboardRightMinusUp;
    // Corner 0 lies at position - 24 D2; the colour is the star's colour times its alpha 0.5.
    const float expected[7] = {first->position.x - 24.0f * d2.x,
                               first->position.y - 24.0f * d2.y,
                               first->position.z - 24.0f * d2.z,
                               0.5f * first->colour.x,
                               0.5f * first->colour.y,
                               0.5f * first->colour.z,
                               1.0f};
    EXPECT_TRUE(nearFloats(&corner.x, expected, 7, 1e-3f));
}

TEST_F(NebulaDraw, OrbitCameraCirclesTheCentreWithSceneTime)
{
    struct CameraCase
    {
        double sceneTime;
        Vec3 eye;
    };
    // Worked out apart from this code: at 10 s the pitch is 0.772821 and the yaw -0.50372; at
    // 30 s the pitch is -0.674606 and the yaw -1.51116.
    const CameraCase cases[] = {{0.0, {1.0f, 0.0f, 0.0f}},
                                {10.0, {0.627019f, 0.698158f, -0.345577f}},
                                {30.0, {0.046546f, -0.624589f, -0.779565f}}};
    Nebula& sky = build();
    for (const CameraCase& c : cases) {
        frameTimer.sceneTime = c.sceneTime;
        rasterizer.forgetCalls();
        sky.orbitCamera();
        ASSERT_EQ(rasterizer.calls.size(), 1u);
        const std::vector<float>& n = rasterizer.calls[0].numbers;
        // Eye on the unit sphere, target at the origin, up (0, 1, 0), then a 90 degree view with
        // near 1.01 and far 65536.
        const float expected[12] = {c.eye.x, c.eye.y, c.eye.z, 0, 0, 0, 0, 1, 0, 90, 1.01f, 65536};
        EXPECT_TRUE(nearFloats(n.data(), expected, 12)) << "time " << c.sceneTime;
    }
}

TEST_P(NebulaStarModes, EachVisibleLeafDrawsTheModesShareOfItsStars)
{
    const StarModeCase& c = GetParam();
    setMode(c.mode);
    app.nebula->starDensity = c.density;
    Nebula& sky = build();
    drawFrame(sky);
    size_t sprites = 0;
    size_t points = 0;
    for (int i = 0; i < Nebula::leafCount; ++i) {
        const NebulaFace& leaf = sky.leaf(i);
        if (!leaf.visible)
            continue;
        // Only the mode's leading slots count, stopping early at an empty slot; stars larger than
        // 1 go to the sprite batch and the rest to points.
        for (int s = 0; s < c.perLeaf && leaf.stars[s]; ++s)
            (leaf.stars[s]->size > 1.0f ? sprites : points) += 1;
    }
    EXPECT_EQ(spriteBatch().size(), sprites);
    EXPECT_EQ(batch("beginPrimitives(35)").size(), points);
    // A mode whose share is 0 is not asked to draw any point.
    if (c.perLeaf > 0) {
        EXPECT_GT(points, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, NebulaStarModes, testing::ValuesIn(starModeCases));

TEST_F(NebulaDraw, FullLeavesStopAt32Stars)
{
    scriptRandom({blackEverywhere});
    app.nebula->starDensity = 40;
    Nebula& sky = build();
    drawFrame(sky);
    int visible = 0;
    for (int i = 0; i < Nebula::leafCount; ++i)
        visible += sky.leaf(i).visible ? 1 : 0;
    ASSERT_GT(visible, 0);
    // Density 40 is held to 32 stars, so every visible leaf adds exactly 32 points.
    EXPECT_EQ(batch("beginPrimitives(35)").size(), 32u * visible);
}

TEST_F(NebulaDraw, StarPointsAreShadedByBrightnessAndAlpha)
{
    scriptRandom({litEverywhere});
    colourGain = 0.5f;
    Nebula& sky = build();
    drawFrame(sky);
    // Every ordinary star: hue 0, saturation 0.15, value 0.25.
    const float k = 0.85f * 1.0f * 0.5f;
    const Vertex expectedColour = {0, 0, 0, 0.25f * k, 0.2125f * k, 0.2125f * k, 1.0f, 0, 0};
    auto points = batch("beginPrimitives(35)");
    ASSERT_FALSE(points.empty());
    for (const RecordedCall* call : points)
        EXPECT_TRUE(nearFloats(&call->vertices[0].r, &expectedColour.r, 4));
    // One bright sprite per visible leaf.
    size_t visible = 0;
    for (int i = 0; i < Nebula::leafCount; ++i)
        visible += sky.leaf(i).visible ? 1 : 0;
    EXPECT_EQ(spriteBatch().size(), visible);
    // Slots 1 and 2 of each visible leaf are ordinary stars, so there are twice as many points as
    // sprites.
    EXPECT_EQ(points.size(), 2 * visible);
}
