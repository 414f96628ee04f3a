#include "GlideConstants.h"
#include "GlideRasterizer.h"
#include "TexelConversion.h"

#include <vector>

// The texture store: each texture converted and downloaded once at creation, selected later by
// one texture-source call.

namespace {
// Converts the levels of a chain into the format's texels.
using Converter = void (*)(Image*, int, int, unsigned char*, std::uint32_t);

Converter converterFor(std::int32_t format)
{
    switch (format) {
    case TexelArgb4444:
        return convertArgb4444;
    case TexelIntensity8:
        return convertIntensity8;
    default:
        return convertRgb565;
    }
}
} // namespace

void GlideRasterizer::convertTexels(Image* image, const MipChain& chain, std::int32_t format,
                                    unsigned char* out, std::uint32_t size)
{
    converterFor(format)(image, chain.firstLevel, chain.levelCount, out, size);
}

void GlideRasterizer::createTexture(int textureId, int mipMode, Image* image, int, int, int, int)
{
    if (!storeTexture(textureId, mipMode, image))
        textures.refuse(textureId);
}

// Images that are not square, and textures the table or the texture memory cannot take, are
// not stored: the texel loops and the square aspect assume square images, and a texture
// past the end of the memory would overwrite nothing the card has.
bool GlideRasterizer::storeTexture(int textureId, int mipMode, Image* image)
{
    if (!image || image->width <= 0 || image->width != image->height || image->levelCount <= 0)
        return false;
    MipChain chain = mipChainFor(image->width, image->height, image->levelCount);
    if (chain.levelCount <= 0)
        return false;
    const GlideTextureRules& rules = textures.rules;
    GlideTextureDescription description = {};
    description.largeLod = lodForSide(image->width >> chain.firstLevel, rules);
    description.smallLod = mipMode == MipSingleLevel ? description.largeLod : lodForSide(1, rules);
    description.aspectRatio = rules.squareAspect;
    description.format = textureFormatFor(image->type);
    if (mipMode == MipSingleLevel)
        chain.levelCount = 1;
    const std::uint32_t size = textureMemRequired(description);
    if (size == 0 || !textures.fits(size))
        return false;
    std::vector<unsigned char> texels(size, 0);
    convertTexels(image, chain, description.format, texels.data(), size);
    description.data = texels.data();
    const std::uint32_t start = textures.placementFor(size);
    downloadMipMap(start, description);
    textures.add(textureId, description, start, size);
    return true;
}

// An id never created changes nothing; one whose texture was refused is selected without a
// texture, so nothing is drawn with the texture the card still holds from before.
void GlideRasterizer::selectTexture(int, int textureId, int environmentMode)
{
    const TextureEntry* entry = textures.find(textureId);
    if (!entry && !textures.wasRefused(textureId))
        return;
    selectedTextureRefused = !entry;
    if (entry) {
        if (environmentMode == TextureDecal)
            colourCombine(CombineScaleOther, FactorOne, LocalConstant, SourceTexture);
        else if (environmentMode == TextureModulate)
            colourCombine(CombineScaleOther, FactorLocal, LocalIterated, SourceTexture);
        textureSource(entry->start, entry->description);
    }
    currentTextureMode = environmentMode;
    currentTexture = textureId;
    texturing = true;
}
