/*
 * Builds the DirectDraw pixel format for a library surface format from a table of bit depths and
 * channel masks.
 */
#include "D3dx.h"

namespace {
struct FormatMasks
{
    D3DX_SURFACEFORMAT format;
    DWORD flags;
    DWORD bits;
    DWORD red, green, blue, alpha;
};

constexpr FormatMasks formatTable[] = {
    {D3DX_SF_R8G8B8, DDPF_RGB, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {D3DX_SF_A8R8G8B8, DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
    {D3DX_SF_R5G6B5, DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0},
    {D3DX_SF_R5G5B5, DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, 0},
    {D3DX_SF_A1R5G5B5, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {D3DX_SF_X4R4G4B4, DDPF_RGB, 16, 0x0F00, 0x00F0, 0x000F, 0},
    {D3DX_SF_A4R4G4B4, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {D3DX_SF_L8, DDPF_LUMINANCE, 8, 0xFF, 0, 0, 0},
    {D3DX_SF_R3G3B2, DDPF_RGB, 8, 0xE0, 0x1C, 0x03, 0},
};
} // namespace

// The output is zeroed before it is filled, so fields the table does not set are 0, and L8 carries
// its mask in the red field under DDPF_LUMINANCE. An unknown format or a null output returns
// D3DXERR_INVALIDPARAMETER and leaves the output untouched.
HRESULT D3DXMakeDDPixelFormat(D3DX_SURFACEFORMAT format, DDPIXELFORMAT* pixelFormat)
{
    if (!pixelFormat)
        return D3DXERR_INVALIDPARAMETER;
    for (const FormatMasks& entry : formatTable) {
        if (entry.format != format)
            continue;
        *pixelFormat = {};
        pixelFormat->dwSize = sizeof *pixelFormat;
        pixelFormat->dwFlags = entry.flags;
        pixelFormat->dwRGBBitCount = entry.bits;
        pixelFormat->dwRBitMask = entry.red;
        pixelFormat->dwGBitMask = entry.green;
        pixelFormat->dwBBitMask = entry.blue;
        pixelFormat->dwRGBAlphaBitMask = entry.alpha;
        return S_OK;
    }
    return D3DXERR_INVALIDPARAMETER;
}
