/*
 * Builds textures through TextureBuilder into the texture table and binds them on stage 0. The
 * wrap arguments and the minification argument are ignored: every entry gets linear minification,
 * with magnification and mip filter mapped from the arguments.
 */
#include "D3DRasterizer.h"

#include "D3dTables.h"
#include "D3dxFailure.h"
#include "TextureBuilder.h"

// Textures: built from the base's images through a staging surface, selected on stage 0.

void D3DRasterizer::createTexture(int textureId, int mipMode, Image* image, int, int,
                                  int magnification, int)
{
    D3DTextureEntry* entry = entryFor(textureId);
    // A new id with a full table is ignored; an id already in the table can still be rebuilt.
    if (!entry && usedTextures == maxTextures)
        return;
    TextureBuilder builder(image, getMaxTextureSize());
    builder.stage(directDraw);
    IDirectDrawSurface7* texture = nullptr;
    // fatalD3dxReport never returns, so the code below runs only with a built texture.
    if (FAILED(builder.build(device, mipMode, &texture)))
        fatalD3dxReport(window);
    if (entry) {
        // The old surface is released only after its replacement exists, and the entry keeps its
        // slot.
        entry->texture->Release();
    } else {
        entry = &textures[usedTextures++];
    }
    *entry = {textureId, texture, D3DTFN_LINEAR, magnificationFor(magnification),
              mipFilterFor(mipMode)};
}

// A new texture for an id already made replaces the old one, which would never be seen again.
D3DTextureEntry* D3DRasterizer::entryFor(int textureId)
{
    for (int i = 0; i < usedTextures; ++i)
        if (textures[i].textureId == textureId && textures[i].texture)
            return &textures[i];
    return nullptr;
}

void D3DRasterizer::selectTexture(int, int textureId, int environmentMode)
{
    const D3DTextureEntry* entry = entryFor(textureId);
    // An unknown id leaves stage 0 and the current id and mode unchanged.
    if (!entry)
        return;
    device->SetTexture(0, entry->texture);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, entry->minification);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, entry->magnification);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, entry->mip);
    // Other modes still become the current mode but leave the colour and alpha stage states as
    // they were.
    if (environmentMode == TextureDecal || environmentMode == TextureModulate) {
        const D3DTEXTUREOP operation =
            environmentMode == TextureDecal ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE;
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_COLOROP, operation);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    }
    currentTextureMode = environmentMode;
    currentTextureId = textureId;
}
