// glide2x.dll where the stand-in card cannot run: every call a plug-in makes answers as Glide
// does without a card, and none reaches the card.
#include "Glide2Api.h"
#include "GlideNoCard.h"

#include <gtest/gtest.h>

namespace {

using Glide2NoCard = GlideNoCard;

GrVertex windowVertex(float x, float y)
{
    GrVertex v = {};
    v.x = x;
    v.y = y;
    v.r = v.g = v.b = v.a = 255.0f;
    v.oow = 1.0f;
    return v;
}

// The calls that answer nothing, as the Glide 2 plug-in makes them from its start to its end.
void setUpAndDraw()
{
    grGlideInit();
    grSstSelect(0);
    grSstWinClose();
    grClipWindow(0, 0, 640, 480);
    grRenderBuffer(1);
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
    static std::uint16_t texels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const GrTexInfo texture = {7, 7, grAspectSquare, TexelRgb565, texels};
    grTexDownloadMipMap(0, 0, 3, &texture);
    grTexSource(0, 0, 3, &texture);
    grBufferClear(0xFF0000FFu, 0, 0);
    const GrVertex corners[3] = {windowVertex(10, 10), windowVertex(60, 10), windowVertex(10, 60)};
    grDrawPolygonVertexList(3, corners);
    grDrawLine(&corners[0], &corners[1]);
    grAADrawLine(&corners[1], &corners[2]);
    grDrawPoint(&corners[0]);
    grAADrawPoint(&corners[1]);
    grBufferSwap(1);
    standInTraceStart();
    standInSetHardwareName("Voodoo3");
    standInRefuseOpen(0);
}
} // namespace

TEST_P(Glide2NoCard, EveryCallAnswersAsWithoutACard)
{
    setUpAndDraw();
    EXPECT_EQ(grSstWinOpen(windowHandle(), resolution640x480, 0, 0, 0, 2, 0), 0);
    EXPECT_EQ(grSstScreenWidth(), 0u);
    EXPECT_EQ(grSstScreenHeight(), 0u);
    EXPECT_EQ(grSstControl(GrControlDeactivate), 0);
    const GrTexInfo texture = {0, 0, grAspectSquare, TexelRgb565, nullptr};
    EXPECT_EQ(grTexTextureMemRequired(3, &texture), 0u);
    EXPECT_EQ(grTexMinAddress(0), 0u);
    EXPECT_EQ(grTexMaxAddress(0), 0u);
    std::uint16_t pixel = 0x1234;
    EXPECT_EQ(grLfbReadRegion(0, 0, 0, 1, 1, 2, &pixel), 0);
    EXPECT_EQ(pixel, 0x1234);
    EXPECT_STREQ(standInTraceText(), "");
    EXPECT_EQ(standInFrontPixel(20, 20), 0);
    grGlideShutdown();
}

// The library's own version does not depend on a card.
TEST_P(Glide2NoCard, TheLibraryStillGivesItsVersion)
{
    char version[grVersionTextSize] = {};
    grGlideGetVersion(version);
    EXPECT_STREQ(version, "2.46 software");
}

// The same questions, asked of the card this processor runs: the answers above are the ones
// without a card, not the card's own.
TEST_P(Glide2NoCard, TheCardIsThereAgainOnceItsProcessorRunsIt)
{
    setUpAndDraw();
    showActualProcessor();
    EXPECT_EQ(grSstWinOpen(windowHandle(), resolution640x480, 0, 0, 0, 2, 0), 1);
    EXPECT_EQ(grSstScreenWidth(), 640u);
    EXPECT_EQ(grSstScreenHeight(), 480u);
    EXPECT_EQ(grSstControl(GrControlDeactivate), 1);
    EXPECT_EQ(grTexMaxAddress(0), cardTextureMemory);
    grSstWinClose();
}

INSTANTIATE_TEST_SUITE_P(Processors, Glide2NoCard, testing::ValuesIn(olderProcessors),
                         olderProcessorName);
