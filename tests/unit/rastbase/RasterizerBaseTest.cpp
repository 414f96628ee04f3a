#include "NearlyEqual.h"
#include "RecordingRasterizer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Only the pure-virtual texture upload is supplied: everything else is the base's own.
class BareRasterizer : public RasterizerBase
{
  public:
    void createTexture(int, int, Image*, int, int, int, int) override {}
};

struct OverlayCase
{
    Colour colour;
    float expected[3];
};

const OverlayCase overlayCases[] = {
    {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},  // leaves the frame as it is
    {{1.0f, 1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // blacks it out
    {{0.5f, 1.0f, 0.2f, 0.5f}, {0.25f, 0.5f, 0.1f}}, // premultiplied by alpha
};
} // namespace

TEST(RasterizerBaseTest, AFreshObjectHasIdentityWorldNoHitsAndEmptyQueries)
{
    BareRasterizer rasterizer;
    EXPECT_TRUE(nearMatrix(rasterizer.worldMatrix, identityMatrix()));
    EXPECT_EQ(rasterizer.modes.count, -1);
    EXPECT_EQ(rasterizer.currentModeIndex, -1);
    EXPECT_FALSE(rasterizer.selectMode);
    EXPECT_EQ(rasterizer.hitBuffer, nullptr);
    EXPECT_EQ(rasterizer.getMaxTextureSize(), 0);
    EXPECT_EQ(rasterizer.getTextureMemory(), 0);
    EXPECT_EQ(rasterizer.getDescription(), nullptr);
}

TEST(RasterizerBaseTest, BaseWorldMatrixStoresItAndRefreshesTheBillboardAxes)
{
    BareRasterizer rasterizer;
    setIdentity(&rasterizer.viewMatrix);
    const Matrix4 world = {{2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1}};
    rasterizer.setWorldMatrix(world);
    EXPECT_TRUE(nearMatrix(rasterizer.worldMatrix, world));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRight, {2, 0, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardUp, {0, 3, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardForward, {0, 0, 4}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightPlusUp, {2, 3, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightMinusUp, {2, -3, 0}));
}

TEST(RasterizerBaseTest, MotionBlurOverlayMultipliesTheFrameByOneScreenQuad)
{
    for (const OverlayCase& c : overlayCases) {
        RecordingRasterizer rasterizer(640, 480);
        rasterizer.drawMotionBlurOverlay(&c.colour);
        EXPECT_EQ(rasterizer.describeCalls(),
                  (std::vector<std::string>{"set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(53, 45)",
                                            "disable(103)", "beginPrimitives(42)",
                                            "drawQuad(4 vertices)", "endPrimitives()"}));
        const std::vector<Vertex>& corners = rasterizer.calls.at(4).vertices;
        const float positions[4][3] = {{0, 0, 0}, {641, 0, 0}, {641, 481, 0}, {0, 481, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(nearFloats(&corners[i].x, positions[i], 3)) << "corner " << i;
            EXPECT_TRUE(nearFloats(&corners[i].r, c.expected, 3)) << "corner " << i;
            EXPECT_EQ(corners[i].a, 1.0f);
        }
    }
}

TEST(RecordingRasterizerTest, KeepsTheClipMatrixAsAPlugInDoes)
{
    RecordingRasterizer rasterizer(800, 600);
    const Vec3 eye = {1.0f, 2.0f, -30.0f};
    const Vec3 target = {0.0f, 0.0f, 0.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    rasterizer.setCamera(&eye, &target, &up, 45.0f, 1.0f, 500.0f);
    const Matrix4 world = {{1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    rasterizer.setWorldMatrix(world);
    Matrix4 expected;
    matrixMultiply(&expected, &rasterizer.viewMatrix, &world);
    matrixMultiply(&expected, &rasterizer.projectionMatrix, &expected);
    EXPECT_TRUE(nearMatrix(rasterizer.clipMatrix, expected, 1e-2f));
    EXPECT_EQ(rasterizer.calls.front().describe(),
              "setCamera(1, 2, -30, 0, 0, 0, 0, 1, 0, 45, 1, 500)");
}

TEST(RecordingRasterizerTest, ReportsItsConfiguredSizesAndRecordsTextureUploads)
{
    RecordingRasterizer rasterizer(320, 200);
    rasterizer.maxTextureSize = 128;
    rasterizer.textureMemory = 2048;
    EXPECT_EQ(rasterizer.viewportWidth, 320.0f);
    EXPECT_EQ(rasterizer.viewportHeight, 200.0f);
    EXPECT_EQ(rasterizer.getMaxTextureSize(), 128);
    EXPECT_EQ(rasterizer.getTextureMemory(), 2048);
    Image image;
    image.initImage(64, 64, ImageType8);
    image.setPixelChannel0(63, 63, 9);
    rasterizer.createTexture(200, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterLinear,
                             FilterNearestMipmapLinear);
    const RecordedCall& call = rasterizer.calls.back();
    EXPECT_EQ(call.describe(), "createTexture(200, 46, 489, 489, 174, 485)");
    EXPECT_EQ(call.imageWidth, 64);
    EXPECT_EQ(call.imageBits, 8);
    ASSERT_EQ(call.imagePixels.size(), 64u * 64u);
    EXPECT_EQ(call.imagePixels.back(), 9);
}
