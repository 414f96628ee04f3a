/*
 * Creates textures a Direct3D 7 device can take and fills them from other surfaces.
 * D3DXCreateTexture turns the requested format into a pixel format and checks the device lists it.
 * It then fits the size to the device's caps, places the surface in memory suited to the device
 * and reports the final size back. D3DXLoadTextureFromSurface checks that both rectangles lie
 * within their surfaces, locks both and hands the pixels to copyPixels, which converts format and
 * scales.
 */
#include "D3dx.h"

#include "PixelCopy.h"

#include <algorithm>

namespace {
// Only these flags take part in the comparison; any others are ignored.
constexpr DWORD formatKindFlags = DDPF_RGB | DDPF_ALPHAPIXELS | DDPF_LUMINANCE;

struct FormatSearch
{
    const DDPIXELFORMAT* wanted;
    bool found;
};

// The alpha mask is compared only when a has alpha; the kind flags must then match, so b has alpha
// too.
bool sameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b)
{
    return (a.dwFlags & formatKindFlags) == (b.dwFlags & formatKindFlags) &&
           a.dwRGBBitCount == b.dwRGBBitCount && a.dwRBitMask == b.dwRBitMask &&
           a.dwGBitMask == b.dwGBitMask && a.dwBBitMask == b.dwBBitMask &&
           ((a.dwFlags & DDPF_ALPHAPIXELS) == 0 || a.dwRGBAlphaBitMask == b.dwRGBAlphaBitMask);
}

// Stops the enumeration at the first match, leaving found true; if nothing matches, found stays
// false after the last format.
HRESULT CALLBACK matchFormat(DDPIXELFORMAT* offered, void* context)
{
    auto* search = static_cast<FormatSearch*>(context);
    search->found = sameFormat(*offered, *search->wanted);
    return search->found ? D3DENUMRET_CANCEL : D3DENUMRET_OK;
}

bool deviceTakes(IDirect3DDevice7* device, const DDPIXELFORMAT& format)
{
    FormatSearch search = {&format, false};
    device->EnumTextureFormats(matchFormat, &search);
    return search.found;
}

// Doubles from 1 until it reaches value: 100 gives 128, 64 stays 64.
DWORD powerOfTwoAtLeast(DWORD value)
{
    DWORD power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// The size the device can take: a power of two or square when it must be, within its maximum.
void fitSize(const D3DDEVICEDESC7& caps, DWORD* width, DWORD* height)
{
    // Zero sizes become 1. For example, 100 by 30 becomes 128 by 32 under POW2, 128 by 128 under
    // SQUAREONLY, and 64 by 64 when both maxima are 64; a maximum of 0 sets no limit.
    DWORD w = std::max<DWORD>(*width, 1);
    DWORD h = std::max<DWORD>(*height, 1);
    if (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_POW2) {
        w = powerOfTwoAtLeast(w);
        h = powerOfTwoAtLeast(h);
    }
    if (caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_SQUAREONLY)
        w = h = std::max(w, h);
    if (caps.dwMaxTextureWidth)
        w = std::min(w, caps.dwMaxTextureWidth);
    if (caps.dwMaxTextureHeight)
        h = std::min(h, caps.dwMaxTextureHeight);
    *width = w;
    *height = h;
}

// The reference GetDirect3D adds is dropped here; the returned DirectDraw interface carries its
// own reference, which the caller releases.
HRESULT directDrawOf(IDirect3DDevice7* device, IDirectDraw7** directDraw)
{
    IDirect3D7* direct3D = nullptr;
    HRESULT result = device->GetDirect3D(&direct3D);
    if (FAILED(result))
        return result;
    result = direct3D->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(directDraw));
    direct3D->Release();
    return result;
}

// The software rasteriser reads textures from system memory; hardware devices get managed ones.
void placeTexture(const D3DDEVICEDESC7& caps, DDSURFACEDESC2* description)
{
    if (IsEqualGUID(caps.deviceGUID, IID_IDirect3DRGBDevice))
        description->ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    else
        description->ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
}

RECT wholeSurface(const DDSURFACEDESC2& description)
{
    return {0, 0, static_cast<LONG>(description.dwWidth), static_cast<LONG>(description.dwHeight)};
}

bool insideSurface(const RECT& area, const DDSURFACEDESC2& description)
{
    // Empty or inverted rectangles fail, as does any edge past the surface; right and bottom are
    // exclusive, so {0, 0, 64, 64} fits a 64 by 64 surface.
    return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
           area.right <= static_cast<LONG>(description.dwWidth) &&
           area.bottom <= static_cast<LONG>(description.dwHeight);
}

DDSURFACEDESC2 describe(IDirectDrawSurface7* surface)
{
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    surface->GetSurfaceDesc(&description);
    return description;
}

HRESULT copySurface(IDirectDrawSurface7* source, const RECT& sourceArea,
                    IDirectDrawSurface7* destination, const RECT& destinationArea)
{
    DDSURFACEDESC2 from = {};
    from.dwSize = sizeof from;
    // Whole surfaces are locked and the areas are applied in copyPixels, so both rectangles are in
    // surface coordinates. The source is locked first and unlocked last.
    HRESULT result = source->Lock(nullptr, &from, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
    if (FAILED(result))
        return result;
    DDSURFACEDESC2 to = {};
    to.dwSize = sizeof to;
    result = destination->Lock(nullptr, &to, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr);
    if (SUCCEEDED(result)) {
        const PixelLayout fromLayout(from.ddpfPixelFormat);
        const PixelLayout toLayout(to.ddpfPixelFormat);
        // A layout of more than 4 bytes or more than 8 bits in a channel, or one without a red
        // channel, cannot be converted.
        if (fromLayout.usable() && toLayout.usable()) {
            copyPixels(
                {static_cast<unsigned char*>(from.lpSurface), from.lPitch, &fromLayout, sourceArea},
                {static_cast<unsigned char*>(to.lpSurface), to.lPitch, &toLayout, destinationArea});
        } else {
            result = D3DXERR_TEXTUREFORMATUNAVAILABLE;
        }
        destination->Unlock(nullptr);
    }
    source->Unlock(nullptr);
    return result;
}
} // namespace

HRESULT D3DXCreateTexture(IDirect3DDevice7* device, DWORD* flags, DWORD* width, DWORD* height,
                          D3DX_SURFACEFORMAT* format, IDirectDrawPalette* palette,
                          IDirectDrawSurface7** texture, DWORD* mipMapCount)
{
    if (!device || !width || !height || !format || !texture)
        return D3DXERR_INVALIDPARAMETER;
    *texture = nullptr;
    // Palettised textures are refused.
    if (palette)
        return D3DXERR_UNSUPPORTEDREQUEST;
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    HRESULT result = D3DXMakeDDPixelFormat(*format, &description.ddpfPixelFormat);
    if (FAILED(result))
        return result;
    // The format must be one the device lists; no nearby format is substituted, and *format is
    // left as asked.
    if (!deviceTakes(device, description.ddpfPixelFormat))
        return D3DXERR_TEXTUREFORMATUNAVAILABLE;
    D3DDEVICEDESC7 caps = {};
    device->GetCaps(&caps);
    // width and height are rewritten with the size actually created.
    fitSize(caps, width, height);
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.dwWidth = *width;
    description.dwHeight = *height;
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    placeTexture(caps, &description);
    IDirectDraw7* directDraw = nullptr;
    result = directDrawOf(device, &directDraw);
    if (FAILED(result))
        return result;
    result = directDraw->CreateSurface(&description, texture, nullptr);
    directDraw->Release();
    if (FAILED(result))
        return result;
    // Only one level is created, so callers are told there are no mipmaps.
    if (flags)
        *flags |= D3DX_TEXTURE_NOMIPMAP;
    if (mipMapCount)
        *mipMapCount = 1;
    return S_OK;
}

HRESULT D3DXLoadTextureFromSurface(IDirect3DDevice7* device, IDirectDrawSurface7* texture,
                                   DWORD mipLevel, IDirectDrawSurface7* source, RECT* sourceRect,
                                   RECT* destinationRect, D3DX_FILTERTYPE filter)
{
    // Only linear filtering into the top level is supported; a D3DX_DEFAULT level also means the
    // top level.
    if (!device || !texture || !source || filter != D3DX_FT_LINEAR ||
        (mipLevel != 0 && mipLevel != D3DX_DEFAULT))
        return D3DXERR_INVALIDPARAMETER;
    const DDSURFACEDESC2 from = describe(source);
    const DDSURFACEDESC2 to = describe(texture);
    // A null rectangle means the whole surface; the two areas may differ in size, and then the
    // copy scales.
    const RECT sourceArea = sourceRect ? *sourceRect : wholeSurface(from);
    const RECT destinationArea = destinationRect ? *destinationRect : wholeSurface(to);
    if (!insideSurface(sourceArea, from) || !insideSurface(destinationArea, to))
        return D3DXERR_INVALIDPARAMETER;
    return copySurface(source, sourceArea, texture, destinationArea);
}
