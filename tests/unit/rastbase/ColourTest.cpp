/*
 * Checks the rastbase colour helpers. These cover HSV to RGB conversion across its sectors and the
 * hue wrap, the global colourGain that new colours and vertices take as alpha, premultiplying a
 * colour into a vertex, and the Vec3 arithmetic. colourGain is shared state, so ColourTest resets
 * it after each test, and ResetPutsTheGainBackToOne checks that the reset restores 1.
 */
#include "Colour.h"
#include "NearlyEqual.h"
#include "RastbaseState.h"
#include "Vertex.h"
#include <gtest/gtest.h>

namespace {
struct HsvCase
{
    Vec3 hsv;
    Vec3 rgb;
};

// Worked case for hue 0.1, saturation 0.5, value 0.8: hue times 6 is 0.6, which is sector 0 with f
// 0.6. Then p = 0.8 * (1 - 0.5) = 0.4 and t = 0.8 * (1 - 0.5 * (1 - 0.6)) = 0.64, giving red 0.8,
// green 0.64 and blue 0.4.
const HsvCase hsvCases[] = {
    {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},          // red
    {{1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},          // hue 1 wraps to red
    {{-0.5f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},         // negative hue wraps once
    {{2.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},          // still past 1 after one wrap: white
    {{0.3f, 0.0f, 0.5f}, {0.5f, 0.5f, 0.5f}},          // no saturation: grey of the value
    {{0.3f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},          // no value: black
    {{1.0f / 6.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}},   // sector 1 starts at yellow
    {{0.5f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}},          // cyan
    {{2.0f / 3.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},   // blue
    {{0.75f, 0.5f, 0.8f}, {0.6f, 0.4f, 0.8f}},         // sector 4, half saturation
    {{0.9f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.6f}},          // sector 5
    {{0.1f, 0.5f, 0.8f}, {0.8f, 0.64f, 0.4f}},         // sector 0, f 0.6: t 0.64, p 0.4
    {{1.25f / 6.0f, 1.0f, 1.0f}, {0.75f, 1.0f, 0.0f}}, // sector 1, f 0.25: q 0.75
    {{0.4f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.4f}},          // sector 2, f 0.4: t 0.4
    {{0.55f, 1.0f, 1.0f}, {0.0f, 0.7f, 1.0f}},         // sector 3, f 0.3: q 0.7
};

class ColourTest : public testing::Test
{
  protected:
    void TearDown() override { resetRastbaseState(); }
};
} // namespace

TEST_F(ColourTest, HsvToRgbCoversEverySectorTheWrapAndWhite)
{
    for (const HsvCase& c : hsvCases) {
        Vec3 rgb;
        hsvToRgb(&rgb, &c.hsv);
        EXPECT_TRUE(nearVec3(rgb, c.rgb, 1e-5f))
            << "hsv " << c.hsv.x << ", " << c.hsv.y << ", " << c.hsv.z;
    }
}

TEST_F(ColourTest, NewColoursAndVerticesCarryTheGainAsAlpha)
{
    // Whatever the colour held, initColour zeroes r, g and b and puts the current gain in alpha.
    colourGain = 0.25f;
    Colour colour = {1.0f, 1.0f, 1.0f, 1.0f};
    initColour(&colour);
    const float expectedColour[4] = {0.0f, 0.0f, 0.0f, 0.25f};
    EXPECT_TRUE(nearFloats(&colour.r, expectedColour, 4));

    // initVertex treats the colour part the same way and leaves position and texture coordinates
    // as they were.
    Vertex vertex = {1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.75f};
    initVertex(&vertex);
    const float expectedVertex[9] = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f};
    EXPECT_TRUE(nearFloats(&vertex.x, expectedVertex, 9));
}

TEST_F(ColourTest, VerticesFromColoursArePremultipliedWithAlphaOne)
{
    const Vec3 position = {4.0f, 5.0f, 6.0f};
    const Colour colour = {0.5f, 1.0f, 0.2f, 0.5f};
    Vertex made = {};
    vertexFromColour(&made, &position, &colour);
    // Each channel is multiplied by alpha 0.5: red 0.5 becomes 0.25, green 1 becomes 0.5 and blue
    // 0.2 becomes 0.1. The stored alpha becomes 1.
    const float expected[7] = {4.0f, 5.0f, 6.0f, 0.25f, 0.5f, 0.1f, 1.0f};
    EXPECT_TRUE(nearFloats(&made.x, expected, 7));

    const Vertex source = {1.0f, 2.0f, 3.0f, 1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.0f};
    Vertex copied = {};
    premultipliedVertex(&copied, &source);
    // Only the first seven floats are compared, so this check leaves the copy's texture
    // coordinates open; setTexCoords then sets them.
    const float expectedCopy[7] = {1.0f, 2.0f, 3.0f, 0.5f, 0.25f, 0.0f, 1.0f};
    EXPECT_TRUE(nearFloats(&copied.x, expectedCopy, 7));

    const float uv[2] = {0.125f, 0.875f};
    setTexCoords(&copied, uv);
    EXPECT_TRUE(nearFloats(&copied.u, uv, 2));
}

TEST_F(ColourTest, ResetPutsTheGainBackToOne)
{
    colourGain = 0.5f;
    resetRastbaseState();
    EXPECT_EQ(colourGain, 1.0f);
}

TEST(Vec3Test, AddSubtractScaleAndLength)
{
    const Vec3 a = {1.0f, 2.0f, 3.0f};
    const Vec3 b = {0.5f, -1.0f, 4.0f};
    Vec3 out;
    vec3Add(&out, &a, &b);
    EXPECT_TRUE(nearVec3(out, {1.5f, 1.0f, 7.0f}));
    vec3Sub(&out, &a, &b);
    EXPECT_TRUE(nearVec3(out, {0.5f, 3.0f, -1.0f}));
    // vec3Scale works in place on out, which holds a - b here: (0.5, 3, -1) doubled is (1, 6, -2),
    // and its squared length is 1 + 36 + 4 = 41.
    vec3Scale(&out, 2.0f);
    EXPECT_TRUE(nearVec3(out, {1.0f, 6.0f, -2.0f}));
    EXPECT_FLOAT_EQ(lengthSquared(&out), 41.0f);
}
