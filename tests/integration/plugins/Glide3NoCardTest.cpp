// glide3x.dll where the stand-in card cannot run: every call a plug-in makes answers as Glide
// does without a card, and none reaches the card.
#include "Glide3Api.h"
#include "GlideNoCard.h"

#include <gtest/gtest.h>

namespace {
// Written into every query buffer first, so any value a query wrote would show.
constexpr std::int32_t untouched = -7;

// Eleven floats per vertex; these records are what grDrawVertexArray and grDrawPoint receive.
struct Glide3Record
{
    float x, y, z, w, r, g, b, a, s, t, q;
};

using Glide3NoCard = GlideNoCard;

struct FrontPixelCase
{
    int x, y;
    std::uint16_t pixel;
};

// The screen cleared to white, read at its corners and centre and just past each edge, where
// there is no pixel to read.
constexpr std::uint16_t white565 = 0xFFFF;
// Valid pixels run from 0 to 639 across and 0 to 479 down; any read from -1, or at 640 across or
// 480 down, gives 0.
const FrontPixelCase frontPixelCases[] = {
    {0, 0, white565},     {639, 0, white565}, {0, 479, white565}, {639, 479, white565},
    {320, 240, white565}, {-1, 0, 0},         {0, -1, 0},         {640, 0, 0},
    {639, 480, 0},        {640, 479, 0},      {-1, 479, 0},
};

// The calls that answer nothing, as the Glide 3 plug-in makes them from its start to its end.
void setUpAndDraw()
{
    grGlideInit();
    grSstSelect(0);
    grCoordinateSpace(GrClipCoordinates);
    grSstOrigin(0);
    grViewport(0, 0, 640, 480);
    grClipWindow(0, 0, 640, 480);
    for (GrVertexParameter p : {GrParamXy, GrParamZ, GrParamW, GrParamRgb, GrParamA, GrParamSt0})
        grVertexLayout(p, 0, grParamEnable);
    grRenderBuffer(1);
    grDepthRange(1.0f, 4096.0f);
    grDepthMask(0);
    grDepthBufferFunction(7);
    grColorMask(1, 0);
    grCullMode(0);
    grDitherMode(2);
    grAlphaTestFunction(4);
    grAlphaTestReferenceValue(5);
    grAlphaBlendFunction(4, 0, 0, 0);
    grColorCombine(1, 0, 0, 2, 0);
    grAlphaCombine(1, 0, 0, 2, 0);
    grTexCombine(0, 1, 0, 1, 0, 0, 0);
    grTexLodBiasValue(0, 0.0f);
    grTexMipMapMode(0, 1, 0);
    grTexClampMode(0, 1, 1);
    grTexFilterMode(0, 1, 1);
    grEnable(GrModeAntialiasing);
    grDisable(GrModePassThrough);
    grEnable(GrModePassThrough);
    static std::uint16_t texels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const GrTexInfo texture = {1, 1, 0, TexelRgb565, texels};
    grTexDownloadMipMap(0, 0, 3, &texture);
    grTexSource(0, 0, 3, &texture);
    grBufferClear(0xFF0000FFu, 0, 0);
    Glide3Record corners[3] = {{-0.5f, -0.5f, 0.5f, 1, 1, 1, 1, 1, 0, 0, 1},
                               {0.5f, -0.5f, 0.5f, 1, 1, 1, 1, 1, 1, 0, 1},
                               {0.0f, 0.5f, 0.5f, 1, 1, 1, 1, 1, 0, 1, 1}};
    void* records[3] = {&corners[0], &corners[1], &corners[2]};
    grDrawVertexArray(GrPrimitivePolygon, 3, records);
    grDrawVertexArray(GrPrimitiveLines, 2, records);
    grDrawPoint(&corners[0]);
    grBufferSwap(1);
    // The trace starts only after the drawing, so the empty trace checked later covers just the
    // queries. Opening is not refused here, so a failed grSstWinOpen is put down to the missing
    // card.
    standInTraceStart();
    standInSetHardwareName("Voodoo Banshee");
    standInRefuseOpen(0);
}
} // namespace

TEST_P(Glide3NoCard, EveryCallAnswersAsWithoutACard)
{
    setUpAndDraw();
    EXPECT_EQ(grSstWinOpen(windowHandle(), resolution640x480, 0, 0, 1, 2, 0), 0u);
    std::int32_t values[4] = {untouched, untouched, untouched, untouched};
    // With no card the viewport query writes 0 bytes, and every value keeps the -7 it started
    // with.
    EXPECT_EQ(grGet(GrQueryViewport, sizeof values, values), 0u);
    EXPECT_EQ(grGet(GrQueryMaxTextureSize, 4, values), 0u);
    EXPECT_EQ(grGet(GrQueryTextureMemory, 4, values), 0u);
    for (std::int32_t value : values)
        EXPECT_EQ(value, untouched);
    EXPECT_STREQ(grGetString(GrStringHardware), "");
    EXPECT_STREQ(grGetString(GrStringVendor), "");
    const GrResolution any = {grAnyValue, grAnyValue, grAnyValue, grAnyValue};
    EXPECT_EQ(grQueryResolutions(&any, nullptr), 0);
    const GrTexInfo texture = {0, 8, 0, TexelRgb565, nullptr};
    EXPECT_EQ(grTexTextureMemRequired(3, &texture), 0u);
    EXPECT_EQ(grTexMinAddress(0), 0u);
    EXPECT_EQ(grTexMaxAddress(0), 0u);
    std::uint16_t pixel = 0x1234;
    // The read fails, and the pixel keeps its 0x1234.
    EXPECT_EQ(grLfbReadRegion(0, 0, 0, 1, 1, 2, &pixel), 0);
    EXPECT_EQ(pixel, 0x1234);
    EXPECT_STREQ(standInTraceText(), "");
    EXPECT_EQ(standInFrontPixel(320, 240), 0);
    EXPECT_EQ(grSstWinClose(1), 0);
    grGlideShutdown();
}

// The same questions, asked of the card this processor runs: the answers above are the ones
// without a card, not the card's own.
TEST_P(Glide3NoCard, TheCardIsThereAgainOnceItsProcessorRunsIt)
{
    setUpAndDraw();
    showActualProcessor();
    const GrContext context = grSstWinOpen(windowHandle(), resolution640x480, 0, 0, 1, 2, 0);
    EXPECT_NE(context, 0u);
    std::int32_t viewport[4] = {};
    // Four 32-bit values make 16 bytes; the last two are the width and height.
    EXPECT_EQ(grGet(GrQueryViewport, sizeof viewport, viewport), 16u);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);
    EXPECT_STREQ(grGetString(GrStringHardware), "Voodoo2");
    const GrResolution any = {grAnyValue, grAnyValue, grAnyValue, grAnyValue};
    EXPECT_GT(grQueryResolutions(&any, nullptr), 0);
    EXPECT_EQ(grTexMaxAddress(0), cardTextureMemory);
    // Clearing to 0xFFFFFFFF gives 565 white, 0xFFFF, and swap 0 brings it to the front buffer
    // that is read below.
    grBufferClear(0xFFFFFFFFu, 0xFF, 0);
    grBufferSwap(0);
    for (const FrontPixelCase& c : frontPixelCases)
        EXPECT_EQ(standInFrontPixel(c.x, c.y), c.pixel) << c.x << ", " << c.y;
    EXPECT_EQ(grSstWinClose(context), 1);
}

INSTANTIATE_TEST_SUITE_P(Processors, Glide3NoCard, testing::ValuesIn(olderProcessors),
                         olderProcessorName);
