/*
 * Maps the drawing interface's blend factors, primitive kinds, filters and image types to Direct3D
 * 7 and utility-library values by small tables and comparisons. Every mapping has a fallback, so
 * an unknown value never fails: blends become zero, kinds become triangle lists, filters become
 * point.
 */
#include "D3dTables.h"

#include "Image.h"
#include "RasterConstants.h"

#include <iterator>

namespace {
struct BlendEntry
{
    int factor;
    D3DBLEND blend;
};

// Factors not in this table map to D3DBLEND_ZERO in blendFor.
constexpr BlendEntry blendTable[] = {
    {BlendZero, D3DBLEND_ZERO},
    {BlendOne, D3DBLEND_ONE},
    {BlendSourceColour, D3DBLEND_SRCCOLOR},
    {BlendOneMinusSourceColour, D3DBLEND_INVSRCCOLOR},
    {BlendSourceAlpha, D3DBLEND_SRCALPHA},
    {BlendOneMinusSourceAlpha, D3DBLEND_INVSRCALPHA},
    {BlendDestinationColour, D3DBLEND_DESTCOLOR},
    {BlendOneMinusDestinationColour, D3DBLEND_INVDESTCOLOR},
};

constexpr int smallestBelievedTextureSize = 32;
constexpr int fallbackTextureSize = 256;

constexpr D3DX_SURFACEFORMAT colourFormats[] = {D3DX_SF_R8G8B8, D3DX_SF_R5G6B5, D3DX_SF_R5G5B5,
                                                D3DX_SF_X4R4G4B4, D3DX_SF_R3G3B2};
constexpr D3DX_SURFACEFORMAT greyFormats[] = {D3DX_SF_L8, D3DX_SF_R8G8B8, D3DX_SF_R5G6B5};
constexpr D3DX_SURFACEFORMAT alphaFormats[] = {D3DX_SF_A8R8G8B8, D3DX_SF_A4R4G4B4,
                                               D3DX_SF_A1R5G5B5};

// Out-of-range colours saturate, as they do on every other device.
DWORD channel(float value)
{
    // Truncates: 0.5 scales to 127.5 and stores 127; 1.2 gives 306 and saturates to 255.
    const int scaled = static_cast<int>(value * 255.0f);
    if (scaled < 0)
        return 0;
    return scaled > 255 ? 255 : static_cast<DWORD>(scaled);
}

template <size_t N> FormatCandidates candidates(const D3DX_SURFACEFORMAT (&formats)[N])
{
    return {formats, static_cast<int>(N)};
}
} // namespace

D3DCOLOR packColour(float r, float g, float b, float a)
{
    // Alpha in the top byte, then red, green and blue: (1, 0, 0, 1) packs to 0xFFFF0000.
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

D3DBLEND blendFor(int factor)
{
    for (const BlendEntry& entry : blendTable)
        if (entry.factor == factor)
            return entry.blend;
    return D3DBLEND_ZERO;
}

D3DPRIMITIVETYPE primitiveTypeFor(int kind)
{
    if (kind == PrimitivePoints)
        return D3DPT_POINTLIST;
    if (kind == PrimitiveLines)
        return D3DPT_LINELIST;
    // Quads also reach the device as triangle lists, split by the batch's quad pattern.
    return D3DPT_TRIANGLELIST;
}

D3DTEXTUREMAGFILTER magnificationFor(int magnification)
{
    return magnification == FilterLinear ? D3DTFG_LINEAR : D3DTFG_POINT;
}

D3DTEXTUREMIPFILTER mipFilterFor(int mipMode)
{
    return mipMode == MipSingleLevel ? D3DTFP_NONE : D3DTFP_POINT;
}

int usableTextureSize(DWORD maxTextureWidth)
{
    // A device reporting 0 gets 256; one reporting 2048 gets 2048.
    return maxTextureWidth >= smallestBelievedTextureSize ? static_cast<int>(maxTextureWidth)
                                                          : fallbackTextureSize;
}

D3DX_SURFACEFORMAT stagingFormatFor(int imageType)
{
    if (imageType == ImageType24)
        return D3DX_SF_R8G8B8;
    if (imageType == ImageType32)
        return D3DX_SF_A8R8G8B8;
    // Every other type, ImageType8 included, is staged as R5G6B5, the layout writeTexel packs grey
    // into.
    return D3DX_SF_R5G6B5;
}

FormatCandidates textureFormatsFor(int imageType)
{
    if (imageType == ImageType24)
        return candidates(colourFormats);
    if (imageType == ImageType8)
        return candidates(greyFormats);
    // Every type other than ImageType24 and ImageType8, ImageType32 included, tries the alpha
    // formats.
    return candidates(alphaFormats);
}
