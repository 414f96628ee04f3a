// The software card: coverage of triangles, lines and points, combine, alpha test and blend,
// clip window, origin, buffers and texture memory.
#include "CardFixture.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int side = cardSide;

using GlideCoreTest = CardFixture;

TEST_F(GlideCoreTest, TwoTrianglesSharingAnEdgeCoverEachPixelOnce)
{
    // Additive blend makes a pixel covered by both triangles hold twice the red of one covered
    // once, so the fill rule on the shared diagonal shows directly in the buffer.
    additive();
    // The corners lie off pixel centres and the quad is not a rectangle, so the split along its
    // diagonal cuts through pixels at uneven fractions.
    const CoreVertex square[4] = {at(4.3f, 3.7f), at(20.6f, 5.2f), at(22.1f, 19.9f),
                                  at(3.2f, 18.4f)};
    core.drawPolygon(4, square);
    // (12, 12) lies well inside the quad, so its red is the value of exactly one covering;
    // requiring more than 90 keeps an untouched 0 from serving as the reference.
    const int once = pixel(12, 12).r;
    EXPECT_GT(once, 90);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int r = pixel(x, y).r;
            // Each pixel must be untouched or covered once; a value of twice `once` would mean
            // both triangles drew the shared edge.
            ASSERT_TRUE(r == 0 || r == once) << x << ", " << y << ": " << r;
        }
}

TEST_F(GlideCoreTest, AlignedSquareFillsExactlyItsPixels)
{
    additive();
    // With corners on whole numbers, pixel centres at .5 decide coverage. Columns 2 to 9 and rows
    // 3 to 6 are in, 8 x 4 = 32 pixels. Column 10 and row 7 are out, because their centres lie
    // past the right and bottom edges.
    const CoreVertex square[4] = {at(2, 3), at(10, 3), at(10, 7), at(2, 7)};
    core.drawPolygon(4, square);
    // All covered pixels share one red, so the count for the red of (2, 3) must equal the 32
    // pixels the corners enclose.
    EXPECT_EQ(countRed(pixel(2, 3).r), 8 * 4);
    EXPECT_EQ(pixel(1, 3).r, 0);
    EXPECT_EQ(pixel(10, 3).r, 0);
    EXPECT_EQ(pixel(2, 7).r, 0);
    // (9, 6) is the last column and row inside the square, so it is drawn.
    EXPECT_GT(pixel(9, 6).r, 0);
}

TEST_F(GlideCoreTest, BothWindingsAreDrawn)
{
    // The two triangles list their corners in opposite rotational order. Both must fill, so
    // neither is dropped for its facing.
    const CoreVertex clockwise[3] = {at(0, 0), at(10, 0), at(0, 10)};
    const CoreVertex anticlockwise[3] = {at(20, 0), at(20, 10), at(30, 0)};
    core.drawPolygon(3, clockwise);
    core.drawPolygon(3, anticlockwise);
    EXPECT_GT(pixel(2, 2).r, 0);
    EXPECT_GT(pixel(22, 2).r, 0);
}

TEST_F(GlideCoreTest, ColourIsInterpolatedAcrossATriangle)
{
    // Colour runs from 0 at x 0 to 255 at x 32 along a strip one pixel high. At pixel 16 the
    // centre 16.5 gives 16.5 / 32 * 255, about 131.5. Pixel 0 gives about 4 and pixel 31 about
    // 251, hence the bounds below.
    const CoreVertex ramp[4] = {at(0, 0, 0.0f), at(32, 0, 255.0f), at(32, 1, 255.0f),
                                at(0, 1, 0.0f)};
    core.drawPolygon(4, ramp);
    EXPECT_LT(pixel(0, 0).r, 12);
    // A tolerance of 6 absorbs the 565 rounding of the stored value.
    EXPECT_TRUE(nearColour(pixel(16, 0), {131, 131, 131}, 6));
    EXPECT_GT(pixel(31, 0).r, 240);
}

TEST_F(GlideCoreTest, LineOfManyPixelsHasNoGapAndNoDoubledPixel)
{
    additive();
    // The endpoints sit at whole x on the centre of row 10. Under additive blend, every pixel from
    // 1 to 31 must hold the same single-write red, with nothing before the start and nothing on
    // rows 9 or 11.
    core.drawLine(at(1.0f, 10.5f), at(31.0f, 10.5f));
    for (int x = 1; x < side; ++x)
        ASSERT_EQ(pixel(x, 10).r, pixel(1, 10).r) << x;
    EXPECT_EQ(pixel(0, 10).r, 0);
    EXPECT_EQ(pixel(5, 11).r + pixel(5, 9).r, 0);
}

TEST_F(GlideCoreTest, SteepLineTakesOnePixelPerRow)
{
    additive();
    // The line spans 28 rows but only 3 columns, so it is y-major. Two lit pixels in one row would
    // mean it stepped along x instead of y.
    core.drawLine(at(5.5f, 2.0f), at(8.5f, 30.0f));
    for (int y = 2; y < 30; ++y) {
        int drawn = 0;
        for (int x = 0; x < side; ++x)
            drawn += pixel(x, y).r > 0 ? 1 : 0;
        ASSERT_EQ(drawn, 1) << y;
    }
}

TEST_F(GlideCoreTest, PointLightsThePixelUnderIt)
{
    // The point sits on the centre of pixel (7, 9); the count below leaves room for just that one
    // pixel.
    core.drawPoint(at(7.5f, 9.5f));
    EXPECT_GT(pixel(7, 9).r, 0);
    EXPECT_EQ(countRed(0), side * side - 1);
}

TEST_F(GlideCoreTest, ClipWindowBoundsEveryPrimitive)
{
    // The clip holds x from 4 up to but not including 8, and y from 5 up to 9: 4 x 4 = 16 pixels.
    // (8, 8) staying dark shows the far edges are exclusive.
    core.clip = {4, 5, 8, 9};
    // The polygon reaches past the buffer on every side, so only the clip window bounds what it
    // covers.
    const CoreVertex all[4] = {at(-10, -10), at(50, -10), at(50, 50), at(-10, 50)};
    core.drawPolygon(4, all);
    // Both this line on row 20 and the point at (1, 1) lie wholly outside the clip, so they add
    // nothing to the 16 pixels.
    core.drawLine(at(0, 20.5f), at(31, 20.5f));
    core.drawPoint(at(1, 1));
    EXPECT_EQ(countRed(0), side * side - 16);
    EXPECT_GT(pixel(4, 5).r, 0);
    EXPECT_GT(pixel(7, 8).r, 0);
    EXPECT_EQ(pixel(8, 8).r, 0);
}

TEST_F(GlideCoreTest, LowerLeftOriginCountsRowsFromTheBottom)
{
    // With a lower-left origin, y 0.5 is the centre of the bottom row, which is row side - 1
    // counted from the top.
    core.origin = OriginLowerLeft;
    core.drawPoint(at(3.5f, 0.5f));
    EXPECT_GT(pixel(3, side - 1).r, 0);
    EXPECT_EQ(pixel(3, 0).r, 0);
}

// One blend setting, the point it draws and the background it draws over, with the colour expected
// afterwards.
struct BlendCase
{
    const char* what;
    // BlendValue constants used as the source and destination factors.
    int source, destination;
    // Grey level and alpha of the point, both on a 0 to 255 scale.
    float colour, alpha;
    Colour8 background;
    Colour8 expected;
};

// Worked values: for source alpha with one, 200 * 128 / 255 is about 100, added to black. For the
// mix, 255 * 64 / 255 = 64, plus black. Other colour with zero scales the background by 128 / 255,
// roughly halving it. One minus other colour gives 255 - 200 = 55. In the last case the background
// is multiplied by (255 - 64) / 255, so 200 becomes about 150.
const BlendCase kBlendCases[] = {
    {"one, zero replaces",
     BlendValueOne,
     BlendValueZero,
     100,
     255,
     {200, 200, 200},
     {100, 100, 100}},
    {"one, one adds", BlendValueOne, BlendValueOne, 100, 255, {100, 50, 0}, {200, 150, 100}},
    {"adding saturates", BlendValueOne, BlendValueOne, 200, 255, {100, 100, 100}, {255, 255, 255}},
    {"source alpha, one adds by alpha",
     BlendValueSourceAlpha,
     BlendValueOne,
     200,
     128,
     {0, 0, 0},
     {100, 100, 100}},
    {"source alpha, one minus source alpha mixes",
     BlendValueSourceAlpha,
     BlendValueOneMinusSourceAlpha,
     255,
     64,
     {0, 0, 0},
     {64, 64, 64}},
    {"other colour, zero multiplies",
     BlendValueOtherColour,
     BlendValueZero,
     128,
     255,
     {200, 100, 50},
     {100, 50, 25}},
    {"zero, other colour multiplies",
     BlendValueZero,
     BlendValueOtherColour,
     128,
     255,
     {200, 100, 50},
     {100, 50, 25}},
    {"one minus other colour inverts",
     BlendValueOneMinusOtherColour,
     BlendValueZero,
     255,
     255,
     {200, 100, 0},
     {55, 155, 255}},
    {"one minus other colour ignores alpha",
     BlendValueOneMinusOtherColour,
     BlendValueZero,
     255,
     100,
     {200, 100, 0},
     {55, 155, 255}},
    {"other colour as the destination's factor ignores alpha",
     BlendValueZero,
     BlendValueOtherColour,
     128,
     60,
     {200, 100, 50},
     {100, 50, 25}},
    {"one minus source alpha keeps the rest of the buffer",
     BlendValueZero,
     BlendValueOneMinusSourceAlpha,
     255,
     64,
     {200, 100, 40},
     {150, 75, 30}},
};

TEST_F(GlideCoreTest, BlendModesCombineSourceAndBuffer)
{
    for (const BlendCase& c : kBlendCases) {
        // Blend is reset to replace before each clear, so the previous case's blend state does not
        // carry into it.
        core.pipeline.state.blendSource = BlendValueOne;
        core.pipeline.state.blendDestination = BlendValueZero;
        const Colour8 b = c.background;
        // Packs the background as 8-bit ARGB with opaque alpha; true lets the clear write colour.
        core.clear(0xFF000000u | b.r << 16 | b.g << 8 | b.b, true);
        core.pipeline.state.blendSource = c.source;
        core.pipeline.state.blendDestination = c.destination;
        core.drawPoint(at(1.5f, 1.5f, c.colour, c.alpha));
        // A tolerance of 5 covers 565 quantisation and rounding in the factor products.
        EXPECT_TRUE(nearColour(pixel(1, 1), c.expected, 5)) << c.what;
    }
}

TEST_F(GlideCoreTest, AlphaTestGreaterThanFiveDropsFaintFragments)
{
    // The test is strictly greater: alpha equal to the reference, 5, is dropped, while 6 passes.
    core.pipeline.state.alphaTestFunction = CompareGreater;
    core.pipeline.state.alphaTestReference = 5;
    core.drawPoint(at(1.5f, 1.5f, 200.0f, 5.0f));
    core.drawPoint(at(2.5f, 1.5f, 200.0f, 6.0f));
    EXPECT_EQ(pixel(1, 1).r, 0);
    EXPECT_GT(pixel(2, 1).r, 0);
}

struct AlphaTestCase
{
    // A Compare constant for the alpha test function.
    int function;
    // Whether fragments of alpha 1, 98.6, 99.7, 100.3 and 101 (rounded: 1, 99, 100, 100, 101)
    // pass against 100.
    bool passes[5];
};

// For example, Equal passes 99.7 and 100.3 because both round to 100, and Less passes 98.6 because
// it rounds to 99.
const AlphaTestCase kAlphaTestCases[] = {
    {CompareNever, {false, false, false, false, false}},
    {CompareLess, {true, true, false, false, false}},
    {CompareEqual, {false, false, true, true, false}},
    {CompareLessOrEqual, {true, true, true, true, false}},
    {CompareGreater, {false, false, false, false, true}},
    {CompareNotEqual, {true, true, false, false, true}},
    {CompareGreaterOrEqual, {false, false, true, true, true}},
    {CompareAlways, {true, true, true, true, true}},
};

TEST_F(GlideCoreTest, AlphaTestComparesTheRoundedAlphaWithTheReference)
{
    const float alphas[5] = {1.0f, 98.6f, 99.7f, 100.3f, 101.0f};
    core.pipeline.state.alphaTestReference = 100;
    // Each function gets its own row y, so its points never land on pixels an earlier function
    // already lit.
    int y = 0;
    for (const AlphaTestCase& c : kAlphaTestCases) {
        core.pipeline.state.alphaTestFunction = c.function;
        for (int i = 0; i < 5; ++i)
            core.drawPoint(
                at(static_cast<float>(i) + 0.5f, static_cast<float>(y) + 0.5f, 200.0f, alphas[i]));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pixel(i, y).r > 0, c.passes[i]) << "function " << c.function << ", " << i;
        ++y;
    }
}

TEST_F(GlideCoreTest, ColourMaskOffLeavesEveryPixel)
{
    // With the colour mask off, triangles, lines and points alike must leave every red at the
    // cleared 0.
    core.pipeline.state.colourMask = false;
    rectangle(0, 0, side, side, 200.0f);
    core.drawLine(at(0, 5.5f), at(31, 5.5f));
    core.drawPoint(at(3.5f, 3.5f));
    EXPECT_EQ(countRed(0), side * side);
}

// Grey 128 lies between 5-bit levels 15 and 16: thresholds 8 and above give 16, by y & 3 and
// x & 3.
const int kGrey128Levels[4][4] = {
    {15, 16, 15, 16}, {16, 15, 16, 15}, {15, 16, 15, 16}, {16, 15, 16, 15}};

TEST_F(GlideCoreTest, DitheredTriangleFollowsEachPixelsThreshold)
{
    core.pipeline.state.dither = DitherOrdered4x4;
    // The rectangle spans (4, 8) to (8, 12). Both corners are multiples of 4, so pixel (4 + x, 8 +
    // y) uses threshold row y and column x, exactly as the table is indexed.
    rectangle(4, 8, 8, 12, 128.0f);
    const std::uint16_t* pixels = core.buffers.buffer(BufferBack);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels[(8 + y) * side + 4 + x] >> 11, kGrey128Levels[y][x]) << x << ", " << y;
}

// The clip rectangle starts and ends between the columns where the pattern starts again.
TEST_F(GlideCoreTest, DitheredClearFollowsEachPixelsThresholdAllOverItsRectangle)
{
    core.pipeline.state.dither = DitherOrdered4x4;
    // Clip edges at 3 and 29 are not multiples of 4. The pattern must therefore follow absolute x
    // & 3 and y & 3, not positions counted from the clip corner.
    core.clip = {3, 1, 29, 30};
    core.clear(0xFF808080u, true);
    const std::uint16_t* pixels = core.buffers.buffer(BufferBack);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inside = x >= 3 && x < 29 && y >= 1 && y < 30;
            // Pixels outside the clip keep red level 0, because the clear does not reach them.
            ASSERT_EQ(pixels[y * side + x] >> 11, inside ? kGrey128Levels[y & 3][x & 3] : 0)
                << x << ", " << y;
        }
}

TEST_F(GlideCoreTest, ClearHonoursTheColourMask)
{
    // False as the second argument leaves colour unwritten, so green stays 0 until the call with
    // true.
    core.clear(0xFF00FF00u, false);
    EXPECT_EQ(pixel(0, 0).g, 0);
    core.clear(0xFF00FF00u, true);
    EXPECT_EQ(pixel(0, 0).g, 255);
}

TEST_F(GlideCoreTest, OrderedDitherSpreadsAColourBetweenLevels)
{
    // 0x88 = 136 falls between two 5-bit red levels. The four pixels along a row, each with its
    // own threshold, must not all round the same way.
    core.pipeline.state.dither = DitherOrdered4x4;
    core.clear(0xFF888888u, true);
    std::vector<int> reds;
    for (int x = 0; x < 4; ++x)
        reds.push_back(pixel(x, 0).r);
    EXPECT_NE(*std::min_element(reds.begin(), reds.end()),
              *std::max_element(reds.begin(), reds.end()));
    // With dither off, the same clear gives neighbouring pixels identical red.
    core.pipeline.state.dither = DitherOff;
    core.clear(0xFF888888u, true);
    EXPECT_EQ(pixel(0, 0).r, pixel(1, 0).r);
}

TEST_F(GlideCoreTest, SwapShowsTheBackBufferAsTheFront)
{
    core.clear(0xFFFF0000u, true);
    // After the swap, the front buffer holds the red clear, and the buffer that pixel reads no
    // longer shows it.
    core.swap();
    EXPECT_EQ(unpack565(core.buffers.buffer(BufferFront)[0]).r, 255);
    EXPECT_EQ(pixel(0, 0).r, 0);
}

TEST_F(GlideCoreTest, ReadRegionCopiesInsideAndRefusesOutside)
{
    core.clear(0xFF0000FFu, true);
    // The swap moves the blue clear into the front buffer that the reads below use.
    core.swap();
    std::vector<std::uint16_t> out(4 * 4, 0);
    // A 4 x 4 block at (28, 28) ends exactly at 32. The sixth argument, 8, is the destination row
    // size in bytes (four 2-byte pixels), so out[15] is pixel (31, 31).
    EXPECT_TRUE(core.buffers.readRegion(BufferFront, 28, 28, 4, 4, 8, out.data()));
    EXPECT_EQ(out[15], 0x001F);
    // Starting at column 29 reaches column 33, past the edge, so the read is refused.
    EXPECT_FALSE(core.buffers.readRegion(BufferFront, 29, 28, 4, 4, 8, out.data()));
    // A row of 6 bytes is shorter than four 2-byte pixels, so the read is refused.
    EXPECT_FALSE(core.buffers.readRegion(BufferFront, 0, 0, 4, 4, 6, out.data()));
}

TEST_F(GlideCoreTest, ReadRegionRefusesRectanglesReachingPastTheIntegers)
{
    std::vector<std::uint16_t> out(16, 0x1234);
    // Here x + width, and below y + height, exceed the largest int. Both calls must be refused
    // without writing, as out[0] keeping its fill shows.
    EXPECT_FALSE(core.buffers.readRegion(BufferFront, 0x7FFFFFF0, 0, 0x7FFFFFF0, 1, 8, out.data()));
    EXPECT_FALSE(core.buffers.readRegion(BufferFront, 0, 0x7FFFFFF0, 4, 0x7FFFFFF0, 8, out.data()));
    EXPECT_EQ(out[0], 0x1234);
}

// A 2 x 2 texture of red, green / blue, white, 565 texels low byte first.
void downloadQuadrants(TextureMemory& memory, std::uint32_t start)
{
    // Row 0 holds red and green; row 1 holds blue and white.
    const std::uint16_t texels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const TextureShape shape = {2, 2, TexelRgb565};
    ASSERT_TRUE(memory.download(start, shape, texels));
    memory.setSource(start, shape);
}

TEST_F(GlideCoreTest, ModulateMultipliesTexelsByTheIteratedColour)
{
    downloadQuadrants(core.textures, 64);
    core.pipeline.state.bilinear = false;
    // The texel is scaled by the iterated colour.
    core.pipeline.state.colour = {CombineScaleOther, FactorLocal, LocalIterated, SourceTexture};
    // s and t of 200 lie over texel (1, 1), which is white; times iterated grey 128, that gives
    // 128.
    core.drawPoint(texturedAt(1.5f, 1.5f, 200.0f, 200.0f, 128.0f));
    EXPECT_TRUE(nearColour(pixel(1, 1), {128, 128, 128}));
    // s and t of 64 lie over texel (0, 0), which is red; scaled by 128, that gives 128, 0, 0.
    core.drawPoint(texturedAt(2.5f, 1.5f, 64.0f, 64.0f, 128.0f));
    EXPECT_TRUE(nearColour(pixel(2, 1), {128, 0, 0}));
}

TEST_F(GlideCoreTest, DecalShowsTheTexelAlone)
{
    downloadQuadrants(core.textures, 0);
    core.pipeline.state.bilinear = false;
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // Factor one with a constant local makes the output the texel alone. s 200 and t 64 pick
    // column 1 of row 0, green; the iterated grey 10 plays no part.
    core.drawPoint(texturedAt(1.5f, 1.5f, 200.0f, 64.0f, 10.0f));
    EXPECT_TRUE(nearColour(pixel(1, 1), {0, 255, 0}));
}

// Not a bit of the iterated colour gets in: texel 2 stays below every channel's level 1, where 3
// would reach green's.
TEST_F(GlideCoreTest, DecalTakesNotABitOfTheIteratedColour)
{
    const unsigned char texels[4] = {2, 2, 2, 2};
    const TextureShape shape = {2, 2, TexelIntensity8};
    ASSERT_TRUE(core.textures.download(0, shape, texels));
    core.textures.setSource(0, shape);
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    core.drawPoint(texturedAt(1.5f, 1.5f, 64.0f, 64.0f, 255.0f));
    // Index side + 1 is pixel (1, 1) in the raw back buffer; 0 means every channel truncated to
    // level 0.
    EXPECT_EQ(core.buffers.buffer(BufferBack)[side + 1], 0);
}

// The same bytes read as another format are decoded anew.
TEST_F(GlideCoreTest, SourceOverTheSameBytesInAnotherFormatReadsThemSo)
{
    const std::uint16_t red[4] = {0xF800, 0xF800, 0xF800, 0xF800};
    const TextureShape asRgb = {2, 2, TexelRgb565};
    const TextureShape asIntensity = {2, 2, TexelIntensity8};
    ASSERT_TRUE(core.textures.download(0, asRgb, red));
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // Point sampling, so each point takes one whole texel.
    core.pipeline.state.bilinear = false;
    core.textures.setSource(0, asRgb);
    core.drawPoint(texturedAt(1.5f, 1.5f, 64.0f, 64.0f));
    // Bytes 00 F8 00 F8: intensity 0 then 248 along the first row.
    core.textures.setSource(0, asIntensity);
    core.drawPoint(texturedAt(2.5f, 1.5f, 64.0f, 64.0f));
    // s 192 is the centre of the second column, the byte F8.
    core.drawPoint(texturedAt(3.5f, 1.5f, 192.0f, 64.0f));
    EXPECT_TRUE(nearColour(pixel(1, 1), {255, 0, 0}));
    EXPECT_TRUE(nearColour(pixel(2, 1), {0, 0, 0}));
    EXPECT_TRUE(nearColour(pixel(3, 1), {248, 248, 248}));
}

TEST_F(GlideCoreTest, IteratedCombineIgnoresTheTexture)
{
    downloadQuadrants(core.textures, 0);
    // No combine state is set here. The point's grey 60 must come through unchanged although a
    // texture is loaded and chosen.
    core.drawPoint(at(1.5f, 1.5f, 60.0f));
    EXPECT_TRUE(nearColour(pixel(1, 1), {60, 60, 60}));
}

struct SideCase
{
    int side;
    bool sampled;
};

// Sides are powers of two, 1 included; any other source, none at all included, reads as no
// texture, white.
const SideCase kSideCases[] = {{1, true}, {2, true}, {0, false}, {3, false}, {6, false}};

TEST_F(GlideCoreTest, OnlySourcesWhoseSideIsAPowerOfTwoAreSampled)
{
    // The 64 black bytes cover the largest source tried, 6 x 6 = 36 one-byte texels.
    const std::vector<unsigned char> black(64, 0);
    // The texel is multiplied by iterated grey 120. A sampled black texel gives 0; a source that
    // is not sampled reads as white and gives 120.
    core.pipeline.state.colour = {CombineScaleOther, FactorLocal, LocalIterated, SourceTexture};
    int x = 0;
    for (const SideCase& c : kSideCases) {
        const TextureShape shape = {c.side, c.side, TexelIntensity8};
        ASSERT_TRUE(core.textures.download(0, shape, black.data()));
        core.textures.setSource(0, shape);
        // Each case draws on its own column of row 1, so results stay apart.
        core.drawPoint(texturedAt(static_cast<float>(x) + 0.5f, 1.5f, 100.0f, 100.0f, 120.0f));
        const int grey = c.sampled ? 0 : 120;
        EXPECT_TRUE(nearColour(pixel(x, 1), {grey, grey, grey})) << c.side;
        ++x;
    }
}

struct PlaceCase
{
    const char* what;
    std::uint32_t start;
    int side;
    bool sampled;
};

// One black texel of RGB 565 (two bytes) sits at the very end of the memory. A source must lie
// inside the memory, however far its start is from it; one that does reads as no texture.
const PlaceCase kPlaceCases[] = {
    {"1 x 1 ending at the end", TextureMemory::size - 2, 1, true},
    {"1 x 1 ending a byte past the end", TextureMemory::size - 1, 1, false},
    {"1 x 1 starting at the end", TextureMemory::size, 1, false},
    {"1 x 1 starting two bytes short of 2^32", 0xFFFFFFFEu, 1, false},
    {"1 x 1 starting a byte short of 2^32", 0xFFFFFFFFu, 1, false},
    {"2 x 2 whose first texel ends at the end", TextureMemory::size - 2, 2, false},
    {"256 x 256 starting far above the end", 0x80000000u, 256, false},
};

TEST_F(GlideCoreTest, OnlySourcesInsideTextureMemoryAreSampled)
{
    const std::uint16_t black = 0;
    // A single 2-byte texel fills the last two bytes of texture memory.
    ASSERT_TRUE(core.textures.download(TextureMemory::size - 2, {1, 1, TexelRgb565}, &black));
    core.pipeline.state.colour = {CombineScaleOther, FactorLocal, LocalIterated, SourceTexture};
    int x = 0;
    for (const PlaceCase& c : kPlaceCases) {
        // Each source is c.side texels wide and one row high.
        core.textures.setSource(c.start, {c.side, 1, TexelRgb565});
        core.drawPoint(texturedAt(static_cast<float>(x) + 0.5f, 1.5f, 100.0f, 100.0f, 120.0f));
        const int grey = c.sampled ? 0 : 120;
        EXPECT_TRUE(nearColour(pixel(x, 1), {grey, grey, grey})) << c.what;
        ++x;
    }
}

// Each texture placed in memory keeps its own texels, however often the source moves between
// them.
TEST_F(GlideCoreTest, TexturesSelectedInTurnEachShowTheirOwnTexels)
{
    const std::uint16_t red[4] = {0xF800, 0xF800, 0xF800, 0xF800};
    const std::uint16_t blue[4] = {0x001F, 0x001F, 0x001F, 0x001F};
    const TextureShape shape = {2, 2, TexelRgb565};
    ASSERT_TRUE(core.textures.download(0, shape, red));
    // Two textures of 8 bytes each, at 0 and 64, do not overlap.
    ASSERT_TRUE(core.textures.download(64, shape, blue));
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // Alternating the starts checks that moving the source back to 0 shows red again, not the blue
    // chosen in between.
    const std::uint32_t starts[4] = {0, 64, 0, 64};
    for (int i = 0; i < 4; ++i) {
        core.textures.setSource(starts[i], shape);
        core.drawPoint(texturedAt(static_cast<float>(i) + 0.5f, 1.5f, 64.0f, 64.0f));
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(nearColour(pixel(i, 1), i % 2 == 0 ? Colour8{255, 0, 0} : Colour8{0, 0, 255}))
            << i;
}

struct TexelCase
{
    const char* what;
    int format;
    std::uint16_t texel;
    Colour8 colour;
    // The texel's alpha is above 200.
    bool opaque;
};

// 4-bit channels widen by 17, 5- and 6-bit ones as the buffer widens them; 565 texels are
// opaque.
const TexelCase kTexelCases[] = {
    {"4444, opaque", TexelArgb4444, 0xF84C, {136, 68, 204}, true},
    {"4444, alpha 11 of 15", TexelArgb4444, 0xB84C, {136, 68, 204}, false},
    {"565", TexelRgb565, 0x8410, {132, 130, 132}, true},
};

// Worked values: 0xF84C has alpha F; its red is 8 * 17 = 136, green 4 * 17 = 68, and blue 12 * 17
// = 204. For 0x8410, red and blue are 16 and green is 32; 16 << 3 | 16 >> 2 = 132 and 32 << 2 | 32
// >> 4 = 130.
TEST_F(GlideCoreTest, TexelFormatsWidenTheirChannelsAndAlpha)
{
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // Alpha also comes from the texel. The test at 200 then drops the texel whose alpha 11 widens
    // to 11 * 17 = 187.
    core.pipeline.state.alpha = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    core.pipeline.state.alphaTestFunction = CompareGreater;
    core.pipeline.state.alphaTestReference = 200;
    core.pipeline.state.bilinear = false;
    int x = 0;
    for (const TexelCase& c : kTexelCases) {
        const std::uint16_t texels[4] = {c.texel, c.texel, c.texel, c.texel};
        const TextureShape shape = {2, 2, c.format};
        // Each case gets its own 64-byte place in memory and its own column on screen.
        ASSERT_TRUE(core.textures.download(static_cast<std::uint32_t>(x) * 64, shape, texels));
        core.textures.setSource(static_cast<std::uint32_t>(x) * 64, shape);
        core.drawPoint(texturedAt(static_cast<float>(x) + 0.5f, 1.5f, 64.0f, 64.0f));
        if (c.opaque)
            EXPECT_TRUE(nearColour(pixel(x, 1), c.colour)) << c.what;
        else
            EXPECT_EQ(pixel(x, 1).r, 0) << c.what;
        ++x;
    }
}

TEST(TextureMemoryTest, ChainSizeCountsEveryLevel)
{
    // 87381 = 65536 + 16384 + ... + 4 + 1, the squares of 256, 128, ..., 1, at 2 bytes a texel.
    // The 8 x 4 case expects 2 bytes times 64 + 16.
    EXPECT_EQ(TextureMemory::bytesRequired({256, 1, TexelRgb565}), 2u * 87381u);
    EXPECT_EQ(TextureMemory::bytesRequired({64, 64, TexelIntensity8}), 4096u);
    EXPECT_EQ(TextureMemory::bytesRequired({8, 4, TexelArgb4444}), 2u * (64 + 16));
}

TEST(TextureMemoryTest, DownloadPastTheEndIsRefused)
{
    TextureMemory memory;
    // 256 x 256 texels of 2 bytes make 131072 bytes.
    const std::vector<unsigned char> texels(256 * 256 * 2, 0xAB);
    const TextureShape shape = {256, 256, TexelRgb565};
    // Starting 1000 bytes before the end runs past it, so the download is refused.
    EXPECT_FALSE(memory.download(TextureMemory::size - 1000, shape, texels.data()));
    EXPECT_FALSE(memory.download(TextureMemory::size + 16, shape, texels.data()));
    // A download ending exactly at the end is accepted.
    EXPECT_TRUE(memory.download(TextureMemory::size - 256 * 256 * 2, shape, texels.data()));
    // Two bytes from 0xFFFFFFFE end at 2^32, which a 32-bit sum would wrap to 0.
    EXPECT_FALSE(memory.download(0xFFFFFFFEu, {1, 1, TexelRgb565}, texels.data()));
}

struct FilterCase
{
    const char* what;
    float s, t;
    bool bilinear;
    // Expected grey with clamping on and with wrapping.
    int clamped, wrapped;
};

// Texels 0, 200 over 60, 60: their centres lie at 64 and 192 both ways; wrapping, the texture
// repeats every 256.
const FilterCase kFilterCases[] = {
    {"half way between the texel centres", 128.0f, 64.0f, true, 100, 100},
    {"on the first texel's centre", 64.0f, 64.0f, true, 0, 0},
    {"a quarter of the way", 96.0f, 64.0f, true, 50, 50},
    {"at the left edge: the first texel, or half of the last", 0.0f, 64.0f, true, 0, 100},
    {"a texture and a half along", 384.0f, 64.0f, true, 200, 100},
    {"half way down between the rows", 64.0f, 128.0f, true, 30, 30},
    {"at the top edge: the first row, or half of the last", 192.0f, 0.0f, true, 200, 130},
    {"point sampling takes the texel under s", 200.0f, 64.0f, false, 200, 200},
    {"point sampling just before the second texel", 127.0f, 64.0f, false, 0, 0},
    {"point sampling a texture along", 300.0f, 64.0f, false, 200, 0},
    {"point sampling the second row", 200.0f, 130.0f, false, 60, 60},
};

TEST_F(GlideCoreTest, TextureFilteringMixesOrPicksTexels)
{
    // Row 0 holds 0 and 200; row 1 holds 60 and 60.
    const unsigned char texels[4] = {0, 200, 60, 60};
    const TextureShape shape = {2, 2, TexelIntensity8};
    ASSERT_TRUE(core.textures.download(0, shape, texels));
    core.textures.setSource(0, shape);
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // Worked values: s 96 is a quarter of the way from centre 64 to 192, giving 0.75 * 0 + 0.25 *
    // 200 = 50. s 384 clamps to 200 or wraps to 128, giving 100. t 0 at s 192 clamps to row 0,
    // giving 200, or wraps to mix half of row 1, giving 130. Point sampling at s 300 wraps to 44,
    // which is column 0.
    for (bool clamp : {true, false}) {
        core.pipeline.state.clamp = clamp;
        int x = 0;
        for (const FilterCase& c : kFilterCases) {
            core.pipeline.state.bilinear = c.bilinear;
            // Clamped results go on row 1 and wrapped ones on row 2, so the second pass leaves the
            // first pass's pixels alone.
            core.drawPoint(texturedAt(static_cast<float>(x) + 0.5f, clamp ? 1.5f : 2.5f, c.s, c.t));
            const int grey = clamp ? c.clamped : c.wrapped;
            EXPECT_TRUE(nearColour(pixel(x, clamp ? 1 : 2), {grey, grey, grey}))
                << c.what << (clamp ? ", clamped" : ", wrapped");
            ++x;
        }
    }
}

// An 8 x 8 texture, texel (column c, row r) grey 30 c + 3 r, across a quad of 32 x 32 pixels,
// once as it lies and once turned over its diagonal: s and t each follow x or y.
TEST_F(GlideCoreTest, TextureFollowsTheCornersAcrossEveryRow)
{
    unsigned char texels[64];
    for (int i = 0; i < 64; ++i)
        texels[i] = static_cast<unsigned char>(30 * (i % 8) + 3 * (i / 8));
    const TextureShape shape = {8, 8, TexelIntensity8};
    ASSERT_TRUE(core.textures.download(0, shape, texels));
    core.textures.setSource(0, shape);
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    core.pipeline.state.bilinear = false;
    for (bool turned : {false, true}) {
        // s and t run from 0 to 256 over 32 pixels, so each texel spans 4 pixels.
        const float s[4] = {0, 256, 256, 0};
        const float t[4] = {0, 0, 256, 256};
        const float corners[4][2] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        CoreVertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = texturedAt(corners[i][0], corners[i][1], turned ? t[i] : s[i],
                                 turned ? s[i] : t[i]);
        core.drawPolygon(4, quad);
        // Pixel (20, 5) lies over texel column 5, row 1; turned, column 1, row 5.
        const int grey = turned ? 30 + 15 : 150 + 3;
        EXPECT_TRUE(nearColour(pixel(20, 5), {grey, grey, grey})) << turned;
        // Pixel (5, 27) over column 1, row 6; turned, column 6, row 1.
        const int other = turned ? 180 + 3 : 30 + 18;
        EXPECT_TRUE(nearColour(pixel(5, 27), {other, other, other})) << turned;
    }
}

// A row of eight texels, column c holding grey 30 c, drawn across a span whose w grows from 1 to
// 4: texels spread perspective-correct, not evenly over the pixels.
TEST_F(GlideCoreTest, TexturingIsPerspectiveCorrect)
{
    unsigned char texels[64];
    // Every row repeats 0, 30, ..., 210, so only s decides the grey.
    for (int i = 0; i < 64; ++i)
        texels[i] = static_cast<unsigned char>(30 * (i % 8));
    const TextureShape shape = {8, 8, TexelIntensity8};
    ASSERT_TRUE(core.textures.download(0, shape, texels));
    core.textures.setSource(0, shape);
    core.pipeline.state.bilinear = false;
    core.pipeline.state.colour = {CombineScaleOther, FactorOne, LocalConstant, SourceTexture};
    // s runs 0..256 across a quad from column 4 to 28; oow 1 at the left, 1/4 at the right.
    CoreVertex corners[4] = {at(4, 0), at(28, 0), at(28, 1), at(4, 1)};
    // oow falls from 1 to 1/4, so w grows from 1 to 4 across the span.
    const float oow[4] = {1.0f, 0.25f, 0.25f, 1.0f};
    const float s[4] = {0.0f, 256.0f, 256.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        corners[i].oow = oow[i];
        // sow is s premultiplied by oow. The s seen at a pixel is then interpolated sow divided by
        // interpolated oow, which bends the texel spacing.
        corners[i].sow = s[i] * oow[i];
    }
    core.drawPolygon(4, corners);
    // At column 15 oow is about 0.64 and sow 31, so s is about 48: texel 1, where an even
    // spread would give texel 3.
    EXPECT_TRUE(nearColour(pixel(15, 0), {30, 30, 30}));
    // Column 4's centre is next to the left edge, where s is near 0: texel 0.
    EXPECT_TRUE(nearColour(pixel(4, 0), {0, 0, 0}));
    // At column 27, s is about 236: texel 7.
    EXPECT_TRUE(nearColour(pixel(27, 0), {210, 210, 210}));
    // Columns 3 and 28 lie outside the quad's span from 4 to 28.
    EXPECT_EQ(pixel(3, 0).r + pixel(28, 0).r, 0);
}
} // namespace
