/*
 * Builds one Direct3D texture from an image in three steps: the constructor picks the mip level to
 * use, stage creates a system-memory surface in the image's staging format and writes that level
 * into it texel by texel, and build creates a texture in the first accepted format and has the
 * utility library load it from the staging surface with linear filtering. stage must run before
 * build; the destructor releases the staging surface.
 */
#include "TextureBuilder.h"

#include "D3dTables.h"
#include "D3dxFailure.h"
#include "Image.h"
#include "RasterConstants.h"

namespace {
void writeTexel(Image* image, int level, int x, int y, unsigned char* out)
{
    // Channels are written 2, 1, 0 in memory order; 32-bit images add the intensity as a fourth
    // byte.
    if (image->type == ImageType24) {
        out[0] = static_cast<unsigned char>(image->pixelChannel2(level, x, y));
        out[1] = static_cast<unsigned char>(image->pixelChannel1(level, x, y));
        out[2] = static_cast<unsigned char>(image->pixelChannel0(level, x, y));
    } else if (image->type == ImageType32) {
        out[0] = static_cast<unsigned char>(image->pixelChannel2(level, x, y));
        out[1] = static_cast<unsigned char>(image->pixelChannel1(level, x, y));
        out[2] = static_cast<unsigned char>(image->pixelChannel0(level, x, y));
        out[3] = static_cast<unsigned char>(image->pixelIntensity(level, x, y));
    } else {
        const unsigned grey = static_cast<unsigned>(image->pixelIntensity(level, x, y));
        // Grey to 5-6-5, stored low byte first: grey 200 gives 25 << 11 | 50 << 5 | 25 = 0xCE59,
        // written as 0x59 then 0xCE.
        const unsigned packed = (grey >> 3) << 11 | (grey >> 2) << 5 | (grey >> 3);
        out[0] = static_cast<unsigned char>(packed);
        out[1] = static_cast<unsigned char>(packed >> 8);
    }
}

int stagingBytesPerPixel(int type)
{
    return type == ImageType24 ? 3 : type == ImageType32 ? 4 : 2;
}
} // namespace

// Only the width is held against the maximum, as the images are square or wider than high.
TextureBuilder::TextureBuilder(Image* image, int maxTextureSize) : image(image)
{
    // Halves the width until it fits: a 1024-wide image under a 256 maximum takes level 2, as 1024
    // and 512 are too wide.
    while (maxTextureSize < (image->width >> chosenLevel))
        ++chosenLevel;
    image->imageLevel(chosenLevel, &levelWidth, &levelHeight);
}

TextureBuilder::~TextureBuilder()
{
    if (staging)
        staging->Release();
}

void TextureBuilder::stage(IDirectDraw7* directDraw)
{
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    description.dwWidth = static_cast<DWORD>(levelWidth);
    description.dwHeight = static_cast<DWORD>(levelHeight);
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    D3DXMakeDDPixelFormat(stagingFormatFor(image->type), &description.ddpfPixelFormat);
    if (FAILED(directDraw->CreateSurface(&description, &staging, nullptr))) {
        // Kept null on failure, so the destructor releases nothing and fillStaging is skipped.
        staging = nullptr;
        return;
    }
    fillStaging();
}

// Rows follow the pitch the surface reports, which may be wider than the packed pixels.
void TextureBuilder::fillStaging()
{
    DDSURFACEDESC2 locked = {};
    locked.dwSize = sizeof locked;
    // A failed lock leaves the surface unwritten, yet build still loads from it.
    if (FAILED(staging->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr)))
        return;
    const int bytes = stagingBytesPerPixel(image->type);
    for (int y = 0; y < levelHeight; ++y) {
        unsigned char* row = static_cast<unsigned char*>(locked.lpSurface) + y * locked.lPitch;
        for (int x = 0; x < levelWidth; ++x)
            writeTexel(image, chosenLevel, x, y, row + x * bytes);
    }
    staging->Unlock(nullptr);
}

HRESULT TextureBuilder::build(IDirect3DDevice7* device, int mipMode, IDirectDrawSurface7** texture)
{
    HRESULT result = createTexture(device, mipMode, texture);
    if (FAILED(result))
        return result;
    result = recordD3dxResult(D3DXLoadTextureFromSurface(device, *texture, D3DX_DEFAULT, staging,
                                                         nullptr, nullptr, D3DX_FT_LINEAR));
    // On a failed load the texture is released, so the caller gets null along with the failing
    // result.
    if (FAILED(result)) {
        (*texture)->Release();
        *texture = nullptr;
    }
    return result;
}

HRESULT TextureBuilder::createTexture(IDirect3DDevice7* device, int mipMode,
                                      IDirectDrawSurface7** texture)
{
    const FormatCandidates candidates = textureFormatsFor(image->type);
    HRESULT result = E_FAIL;
    for (int i = 0; i < candidates.count; ++i) {
        // Flags, sizes and format go by pointer into D3DXCreateTexture, so they are set afresh for
        // each candidate.
        DWORD flags = mipMode == MipSingleLevel ? D3DX_TEXTURE_NOMIPMAP : 0;
        DWORD width = static_cast<DWORD>(levelWidth);
        DWORD height = static_cast<DWORD>(levelHeight);
        D3DX_SURFACEFORMAT format = candidates.formats[i];
        DWORD mipMapCount = 1;
        result = recordD3dxResult(D3DXCreateTexture(device, &flags, &width, &height, &format,
                                                    nullptr, texture, &mipMapCount));
        if (SUCCEEDED(result))
            return result;
    }
    // When every format fails, the result of the last one is returned.
    return result;
}
