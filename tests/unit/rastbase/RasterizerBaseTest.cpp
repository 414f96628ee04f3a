/*
 * Tests for RasterizerBase: its state on construction, setWorldMatrix with the billboard axes it
 * refreshes, the call sequence drawMotionBlurOverlay issues (recorded by RecordingRasterizer), and
 * planeDistance. It also pins the interface plug-ins depend on: the virtual-table slot of every
 * operation and the number of every constant.
 */
#include "NearlyEqual.h"
#include "RecordingRasterizer.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Only the pure-virtual texture upload is supplied: everything else is the base's own.
class BareRasterizer : public RasterizerBase
{
  public:
    // The empty body only makes the class concrete, so the base behaviour can be tested directly.
    void createTexture(int, int, Image*, int, int, int, int) override {}
};

// Under this ABI a pointer to a virtual member holds 1 + the byte offset of its table entry;
// -1 for a member that is not virtual.
template <class Member> int tableEntryOf(Member member)
{
    // The member pointer is copied as two raw words. An odd first word means a virtual member, and
    // removing the 1 and dividing by the pointer size gives the slot; with 8-byte pointers, slot 3
    // is stored as 25, and (25 - 1) / 8 = 3.
    std::uintptr_t raw[2];
    static_assert(sizeof(Member) == sizeof(raw), "a member pointer is a pointer and an offset");
    std::memcpy(raw, &member, sizeof(raw));
    // An even first word is a plain function address, so -1 is returned, which matches no slot.
    if ((raw[0] & 1) == 0) {
        return -1;
    }
    return static_cast<int>((raw[0] - 1) / sizeof(void*));
}

struct SlotCase
{
    const char* name;
    int entry;
    int slot;
};

// Slots count from 0 in declaration order. Adding, removing or reordering a virtual member of
// RasterizerBase shifts every later slot and fails these cases.
const SlotCase slotCases[] = {
    {"enumDisplayModes", tableEntryOf(&RasterizerBase::enumDisplayModes), 0},
    {"displayModeName", tableEntryOf(&RasterizerBase::displayModeName), 1},
    {"applyDisplayModeName", tableEntryOf(&RasterizerBase::applyDisplayModeName), 2},
    {"setDisplayModeByIndex", tableEntryOf(&RasterizerBase::setDisplayModeByIndex), 3},
    {"setDisplayMode", tableEntryOf(&RasterizerBase::setDisplayMode), 4},
    {"restoreDisplayMode", tableEntryOf(&RasterizerBase::restoreDisplayMode), 5},
    {"isCurrentDisplayMode", tableEntryOf(&RasterizerBase::isCurrentDisplayMode), 6},
    {"sendPreferredDisplayMode", tableEntryOf(&RasterizerBase::sendPreferredDisplayMode), 7},
    {"open", tableEntryOf(&RasterizerBase::open), 8},
    {"close", tableEntryOf(&RasterizerBase::close), 9},
    {"clear", tableEntryOf(&RasterizerBase::clear), 10},
    {"setCamera", tableEntryOf(&RasterizerBase::setCamera), 11},
    {"set2DProjection", tableEntryOf(&RasterizerBase::set2DProjection), 12},
    {"setViewport", tableEntryOf(&RasterizerBase::setViewport), 13},
    {"endFrame", tableEntryOf(&RasterizerBase::endFrame), 14},
    {"enable", tableEntryOf(&RasterizerBase::enable), 15},
    {"disable", tableEntryOf(&RasterizerBase::disable), 16},
    {"beginPrimitives", tableEntryOf(&RasterizerBase::beginPrimitives), 17},
    {"endPrimitives", tableEntryOf(&RasterizerBase::endPrimitives), 18},
    {"drawTexturedTriangle", tableEntryOf(&RasterizerBase::drawTexturedTriangle), 19},
    {"drawTriangle", tableEntryOf(&RasterizerBase::drawTriangle), 20},
    {"selectTriangle", tableEntryOf(&RasterizerBase::selectTriangle), 21},
    {"drawTexturedQuad", tableEntryOf(&RasterizerBase::drawTexturedQuad), 22},
    {"drawQuad", tableEntryOf(&RasterizerBase::drawQuad), 23},
    {"selectQuad", tableEntryOf(&RasterizerBase::selectQuad), 24},
    {"drawTexturedLine", tableEntryOf(&RasterizerBase::drawTexturedLine), 25},
    {"drawLine", tableEntryOf(&RasterizerBase::drawLine), 26},
    {"drawPoint", tableEntryOf(&RasterizerBase::drawPoint), 27},
    {"drawText", tableEntryOf(&RasterizerBase::drawText), 28},
    {"drawTextDefault", tableEntryOf(&RasterizerBase::drawTextDefault), 29},
    {"drawTextCentred", tableEntryOf(&RasterizerBase::drawTextCentred), 30},
    {"setBlend", tableEntryOf(&RasterizerBase::setBlend), 31},
    {"loadTextureResource", tableEntryOf(&RasterizerBase::loadTextureResource), 32},
    {"loadJpegTextureResource", tableEntryOf(&RasterizerBase::loadJpegTextureResource), 33},
    {"createTexture", tableEntryOf(&RasterizerBase::createTexture), 34},
    {"setRenderMode", tableEntryOf(&RasterizerBase::setRenderMode), 35},
    {"loadName", tableEntryOf(&RasterizerBase::loadName), 36},
    {"getSelectionHits", tableEntryOf(&RasterizerBase::getSelectionHits), 37},
    {"resetSelection", tableEntryOf(&RasterizerBase::resetSelection), 38},
    {"setParameter", tableEntryOf(&RasterizerBase::setParameter), 39},
    {"selectTexture", tableEntryOf(&RasterizerBase::selectTexture), 40},
    {"setPassThrough", tableEntryOf(&RasterizerBase::setPassThrough), 41},
    {"getMaxTextureSize", tableEntryOf(&RasterizerBase::getMaxTextureSize), 42},
    {"getDescription", tableEntryOf(&RasterizerBase::getDescription), 43},
    {"setWorldMatrix", tableEntryOf(&RasterizerBase::setWorldMatrix), 44},
    {"getTextureMemory", tableEntryOf(&RasterizerBase::getTextureMemory), 45},
};

struct ConstantCase
{
    const char* name;
    int value;
    int number;
};

// The numbering every plug-in maps, as the interface gives it.
const ConstantCase constantCases[] = {
    {"BlendZero", BlendZero, 45},
    {"BlendOne", BlendOne, 46},
    {"BlendSourceColour", BlendSourceColour, 47},
    {"BlendOneMinusSourceColour", BlendOneMinusSourceColour, 48},
    {"BlendSourceAlpha", BlendSourceAlpha, 49},
    {"BlendOneMinusSourceAlpha", BlendOneMinusSourceAlpha, 50},
    {"BlendDestinationAlpha", BlendDestinationAlpha, 51},
    {"BlendOneMinusDestinationAlpha", BlendOneMinusDestinationAlpha, 52},
    {"BlendDestinationColour", BlendDestinationColour, 53},
    {"BlendOneMinusDestinationColour", BlendOneMinusDestinationColour, 54},
    {"BlendSourceAlphaSaturate", BlendSourceAlphaSaturate, 55},
    {"PrimitivePoints", PrimitivePoints, 35},
    {"PrimitiveLines", PrimitiveLines, 36},
    {"PrimitiveLineLoop", PrimitiveLineLoop, 37},
    {"PrimitiveLineStrip", PrimitiveLineStrip, 38},
    {"PrimitiveTriangles", PrimitiveTriangles, 39},
    {"PrimitiveTriangleStrip", PrimitiveTriangleStrip, 40},
    {"PrimitiveTriangleFan", PrimitiveTriangleFan, 41},
    {"PrimitiveQuads", PrimitiveQuads, 42},
    {"PrimitiveQuadStrip", PrimitiveQuadStrip, 43},
    {"PrimitivePolygon", PrimitivePolygon, 44},
    {"FeatureTexture2D", FeatureTexture2D, 103},
    {"FeatureDither", FeatureDither, 111},
    {"FeaturePointSmooth", FeaturePointSmooth, 144},
    {"FeatureLineSmooth", FeatureLineSmooth, 145},
    {"FeaturePolygonSmooth", FeaturePolygonSmooth, 146},
    {"RenderModeRender", RenderModeRender, 454},
    {"RenderModeSelect", RenderModeSelect, 456},
    {"TextureModulate", TextureModulate, 471},
    {"TextureDecal", TextureDecal, 472},
    {"WrapClamp", WrapClamp, 489},
    {"WrapRepeat", WrapRepeat, 490},
    {"FilterLinear", FilterLinear, 174},
    {"FilterNearest", FilterNearest, 482},
    {"FilterNearestMipmapNearest", FilterNearestMipmapNearest, 483},
    {"FilterLinearMipmapNearest", FilterLinearMipmapNearest, 484},
    {"FilterNearestMipmapLinear", FilterNearestMipmapLinear, 485},
    {"FilterLinearMipmapLinear", FilterLinearMipmapLinear, 486},
    {"ParameterLineWidth", ParameterLineWidth, 217},
    {"MipSingleLevel", MipSingleLevel, 46},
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

// Counts of -1 mean no display modes have been enumerated or chosen. The texture and description
// queries return 0 or null until a derived class answers them.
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

// With the view matrix set to identity, the axes come out as the world matrix's scales 2, 3 and 4,
// and the last two axes are right plus and minus up.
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

// By the constant table, the blend 53, 45 is destination colour times zero, so each frame pixel is
// multiplied by the quad's colour. Texturing (103) is disabled and the quad is drawn as
// PrimitiveQuads (42).
TEST(RasterizerBaseTest, MotionBlurOverlayMultipliesTheFrameByOneScreenQuad)
{
    for (const OverlayCase& c : overlayCases) {
        RecordingRasterizer rasterizer(640, 480);
        rasterizer.drawMotionBlurOverlay(&c.colour);
        EXPECT_EQ(rasterizer.describeCalls(),
                  (std::vector<std::string>{"set2DProjection(0, 1, 0, 1, 0, 0)", "setBlend(53, 45)",
                                            "disable(103)", "beginPrimitives(42)",
                                            "drawQuad(4 vertices)", "endPrimitives()"}));
        // Call 4 in the recording is the drawQuad call. Its corners span 0 to width + 1 and 0 to
        // height + 1, so 641 and 481 for 640 x 480.
        const std::vector<Vertex>& corners = rasterizer.calls.at(4).vertices;
        const float positions[4][3] = {{0, 0, 0}, {641, 0, 0}, {641, 481, 0}, {0, 481, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(nearFloats(&corners[i].x, positions[i], 3)) << "corner " << i;
            EXPECT_TRUE(nearFloats(&corners[i].r, c.expected, 3)) << "corner " << i;
            EXPECT_EQ(corners[i].a, 1.0f);
        }
    }
}

// Rows 0 to 2 are filled with 9 so any use of them would change the result; only elements 12 to 15
// meet the point, taken as (x, y, z, 1).
TEST(RasterizerBaseTest, PlaneDistanceAppliesRowThreeOfTheClipMatrixToThePoint)
{
    BareRasterizer rasterizer;
    rasterizer.clipMatrix = {{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 2, 3, 5, 7}};
    const Vec3 point = {1.0f, 10.0f, 100.0f};
    // 2 x 1 + 3 x 10 + 5 x 100 + 7
    EXPECT_EQ(rasterizer.planeDistance(&point), 539.0f);
}

TEST(RasterizerBaseTest, EveryOperationSitsInItsSlotOfTheTable)
{
    for (const SlotCase& c : slotCases) {
        // Each operation's slot is computed when the table is built and must equal its listed
        // position.
        EXPECT_EQ(c.entry, c.slot) << c.name;
    }
}

TEST(RasterizerBaseTest, EveryConstantHasItsNumberOfTheInterface)
{
    for (const ConstantCase& c : constantCases) {
        // Each constant must keep the number the interface assigns it.
        EXPECT_EQ(c.value, c.number) << c.name;
    }
}
