// The Direct3D plug-in's fixed mappings: colours, blend factors, primitives, filters, formats.
#include "D3dTables.h"
#include "Image.h"
#include "RasterConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One float colour and the D3DCOLOR expected for it, with alpha in the top byte, then red, green
// and blue.
struct ColourCase
{
    float r, g, b, a;
    D3DCOLOR packed;
};

// The expected bytes are each channel times 255 with the fraction dropped: 0.9999 gives 254.97, so
// 0xFE; alpha 0.5 gives 127.5, so 0x7F; blue 0.2 gives 51, so 0x33.
const ColourCase colourCases[] = {
    {1.0f, 1.0f, 1.0f, 1.0f, 0xFFFFFFFF},
    {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000},
    {0.9999f, 0.0f, 0.0f, 0.0f, 0x00FE0000},
    {0.0f, 1.0f, 0.0f, 0.5f, 0x7F00FF00},
    {0.0f, 0.0f, 0.2f, 1.0f, 0xFF000033},
    // Out of range saturates instead of wrapping round.
    {1.5f, -0.5f, 2.0f, 1.2f, 0xFFFF00FF},
    // Just past 1.0 scales to 256, which is still full red.
    {1.005f, 0.0f, 0.0f, 1.0f, 0xFFFF0000},
};

TEST(D3dTablesTest, ColoursPackAsArgbWithTruncatedSaturatedChannels)
{
    for (const ColourCase& c : colourCases)
        EXPECT_EQ(c.packed, packColour(c.r, c.g, c.b, c.a))
            << c.r << ", " << c.g << ", " << c.b << ", " << c.a;
}

// A blend factor from RasterConstants and the Direct3D blend it should become.
struct BlendCase
{
    int factor;
    D3DBLEND blend;
};

// The destination alpha pair and the saturate factor expect D3DBLEND_ZERO, as does the bare value
// 0 in the last row.
const BlendCase blendCases[] = {
    {BlendZero, D3DBLEND_ZERO},
    {BlendOne, D3DBLEND_ONE},
    {BlendSourceColour, D3DBLEND_SRCCOLOR},
    {BlendOneMinusSourceColour, D3DBLEND_INVSRCCOLOR},
    {BlendSourceAlpha, D3DBLEND_SRCALPHA},
    {BlendOneMinusSourceAlpha, D3DBLEND_INVSRCALPHA},
    {BlendDestinationAlpha, D3DBLEND_ZERO},
    {BlendOneMinusDestinationAlpha, D3DBLEND_ZERO},
    {BlendDestinationColour, D3DBLEND_DESTCOLOR},
    {BlendOneMinusDestinationColour, D3DBLEND_INVDESTCOLOR},
    {BlendSourceAlphaSaturate, D3DBLEND_ZERO},
    {0, D3DBLEND_ZERO},
};

TEST(D3dTablesTest, BlendFactorsMapToDirect3DAndUnknownOnesToZero)
{
    for (const BlendCase& c : blendCases)
        EXPECT_EQ(c.blend, blendFor(c.factor)) << "factor " << c.factor;
}

// Only points and lines keep a list of their own kind; triangles, quads, line strips and polygons
// all expect D3DPT_TRIANGLELIST.
TEST(D3dTablesTest, PointsAndLinesStayListsAndEveryOtherKindBecomesTriangles)
{
    EXPECT_EQ(D3DPT_POINTLIST, primitiveTypeFor(PrimitivePoints));
    EXPECT_EQ(D3DPT_LINELIST, primitiveTypeFor(PrimitiveLines));
    for (int kind : {PrimitiveTriangles, PrimitiveQuads, PrimitiveLineStrip, PrimitivePolygon})
        EXPECT_EQ(D3DPT_TRIANGLELIST, primitiveTypeFor(kind)) << "kind " << kind;
}

// The single-level mip mode turns mip filtering off, while 0 expects point mip filtering.
TEST(D3dTablesTest, LinearMagnificationAndSingleLevelMipModeChooseTheirFilters)
{
    EXPECT_EQ(D3DTFG_LINEAR, magnificationFor(FilterLinear));
    EXPECT_EQ(D3DTFG_POINT, magnificationFor(FilterNearest));
    EXPECT_EQ(D3DTFP_NONE, mipFilterFor(MipSingleLevel));
    EXPECT_EQ(D3DTFP_POINT, mipFilterFor(0));
}

// A reported maximum under 32, 0 included, is replaced by 256; from 32 up the value comes back as
// given, so 16 gives 256 but 32 gives 32.
TEST(D3dTablesTest, ADeviceMaximumBelow32ReadsAs256)
{
    EXPECT_EQ(256, usableTextureSize(16));
    EXPECT_EQ(256, usableTextureSize(0));
    EXPECT_EQ(32, usableTextureSize(32));
    EXPECT_EQ(2048, usableTextureSize(2048));
}

// Copies count entries from formats into a vector, so a whole candidate list, order included,
// compares in one expectation.
std::vector<D3DX_SURFACEFORMAT> listOf(FormatCandidates candidates)
{
    return {candidates.formats, candidates.formats + candidates.count};
}

// The 8-bit image stages as R5G6B5 but its candidate list tries L8 before the colour formats; the
// 32-bit list holds only formats with an alpha channel.
TEST(D3dTablesTest, EachImageTypeHasItsStagingFormatAndTextureFormatsBestFirst)
{
    EXPECT_EQ(D3DX_SF_R8G8B8, stagingFormatFor(ImageType24));
    EXPECT_EQ(D3DX_SF_A8R8G8B8, stagingFormatFor(ImageType32));
    EXPECT_EQ(D3DX_SF_R5G6B5, stagingFormatFor(ImageType8));
    EXPECT_EQ((std::vector<D3DX_SURFACEFORMAT>{D3DX_SF_R8G8B8, D3DX_SF_R5G6B5, D3DX_SF_R5G5B5,
                                               D3DX_SF_X4R4G4B4, D3DX_SF_R3G3B2}),
              listOf(textureFormatsFor(ImageType24)));
    EXPECT_EQ((std::vector<D3DX_SURFACEFORMAT>{D3DX_SF_L8, D3DX_SF_R8G8B8, D3DX_SF_R5G6B5}),
              listOf(textureFormatsFor(ImageType8)));
    EXPECT_EQ(
        (std::vector<D3DX_SURFACEFORMAT>{D3DX_SF_A8R8G8B8, D3DX_SF_A4R4G4B4, D3DX_SF_A1R5G5B5}),
        listOf(textureFormatsFor(ImageType32)));
}
} // namespace
