#include "GlideStateCalls.h"

#include "GlideStandIn.h"
#include "TextureMemory.h"

// Without a card the calls change nothing.
void GLIDE_CALL grGlideInit()
{
    // The first call here also decides whether a card exists.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grGlideInit()");
}

void GLIDE_CALL grGlideShutdown()
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grGlideShutdown()");
    // The wait comes before the close, while the window is still open.
    waitBeforeShutdown();
    card->core.close();
    // Recorded after the close, so the record shows the monitor released.
    recordMonitor(*card);
}

void GLIDE_CALL grSstSelect(int which)
{
    if (GlideStandIn* card = glideCard())
        card->trace.record("grSstSelect(%d)", which);
}

void GLIDE_CALL grClipWindow(std::uint32_t minX, std::uint32_t minY, std::uint32_t maxX,
                             std::uint32_t maxY)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grClipWindow(%u, %u, %u, %u)", minX, minY, maxX, maxY);
    // Stored as given; drawing clamps it to the buffer, and a max at or below its min leaves clear
    // nothing to write.
    card->core.clip = {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX),
                       static_cast<int>(maxY)};
}

void GLIDE_CALL grRenderBuffer(std::int32_t buffer)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grRenderBuffer(%d)", buffer);
    // Any code other than BufferFront selects the back buffer; for example, 5 draws to the back.
    card->core.renderBuffer = buffer == BufferFront ? BufferFront : BufferBack;
}

int GLIDE_CALL grLfbReadRegion(std::int32_t buffer, std::uint32_t x, std::uint32_t y,
                               std::uint32_t width, std::uint32_t height, std::uint32_t stride,
                               void* out)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grLfbReadRegion(%d, %u, %u, %u, %u, %u)", buffer, x, y, width, height,
                       stride);
    // Maps the bool result to the 1 or 0 the call returns.
    return card->core.buffers.readRegion(buffer, static_cast<int>(x), static_cast<int>(y),
                                         static_cast<int>(width), static_cast<int>(height),
                                         static_cast<int>(stride), out)
               ? 1
               : 0;
}

void GLIDE_CALL grDepthMask(int on)
{
    // Traced only; nothing of the card changes.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grDepthMask(%d)", on);
}

void GLIDE_CALL grDepthBufferFunction(std::int32_t function)
{
    if (GlideStandIn* card = glideCard())
        card->trace.record("grDepthBufferFunction(%d)", function);
}

void GLIDE_CALL grColorMask(int rgb, int alpha)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grColorMask(%d, %d)", rgb, alpha);
    // Only the colour argument counts: 0 makes currentShade answer -1, so no primitive is queued,
    // whatever alpha says.
    card->core.pipeline.state.colourMask = rgb != 0;
}

void GLIDE_CALL grCullMode(std::int32_t mode)
{
    if (GlideStandIn* card = glideCard())
        card->trace.record("grCullMode(%d)", mode);
}

void GLIDE_CALL grDitherMode(std::int32_t mode)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grDitherMode(%d)", mode);
    // Stored as given; clear dithers for any mode but DitherOff.
    card->core.pipeline.state.dither = mode;
}

void GLIDE_CALL grAlphaTestFunction(std::int32_t function)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grAlphaTestFunction(%d)", function);
    // Takes a CompareFunction code, stored without checking.
    card->core.pipeline.state.alphaTestFunction = function;
}

void GLIDE_CALL grAlphaTestReferenceValue(std::uint8_t value)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grAlphaTestReferenceValue(%u)", value);
    // Stored as the 8-bit value given, 0 to 255.
    card->core.pipeline.state.alphaTestReference = value;
}

void GLIDE_CALL grAlphaBlendFunction(std::int32_t source, std::int32_t destination,
                                     std::int32_t alphaSource, std::int32_t alphaDestination)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grAlphaBlendFunction(%d, %d, %d, %d)", source, destination, alphaSource,
                       alphaDestination);
    // The alpha blend factors are traced but not kept.
    card->core.pipeline.state.blendSource = source;
    card->core.pipeline.state.blendDestination = destination;
}

void GLIDE_CALL grColorCombine(std::int32_t function, std::int32_t factor, std::int32_t local,
                               std::int32_t other, int invert)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grColorCombine(%d, %d, %d, %d, %d)", function, factor, local, other,
                       invert);
    // invert is traced but not kept.
    card->core.pipeline.state.colour = {function, factor, local, other};
}

void GLIDE_CALL grAlphaCombine(std::int32_t function, std::int32_t factor, std::int32_t local,
                               std::int32_t other, int invert)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grAlphaCombine(%d, %d, %d, %d, %d)", function, factor, local, other,
                       invert);
    card->core.pipeline.state.alpha = {function, factor, local, other};
}

void GLIDE_CALL grTexCombine(std::int32_t unit, std::int32_t rgbFunction, std::int32_t rgbFactor,
                             std::int32_t alphaFunction, std::int32_t alphaFactor, int rgbInvert,
                             int alphaInvert)
{
    // Texture combine, LOD bias and mip-map mode are traced only.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grTexCombine(%d, %d, %d, %d, %d, %d, %d)", unit, rgbFunction, rgbFactor,
                           alphaFunction, alphaFactor, rgbInvert, alphaInvert);
}

void GLIDE_CALL grTexLodBiasValue(std::int32_t unit, float bias)
{
    if (GlideStandIn* card = glideCard())
        card->trace.record("grTexLodBiasValue(%d, %g)", unit, bias);
}

void GLIDE_CALL grTexMipMapMode(std::int32_t unit, std::int32_t mode, int blend)
{
    if (GlideStandIn* card = glideCard())
        card->trace.record("grTexMipMapMode(%d, %d, %d)", unit, mode, blend);
}

void GLIDE_CALL grTexClampMode(std::int32_t unit, std::int32_t s, std::int32_t t)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grTexClampMode(%d, %d, %d)", unit, s, t);
    // One clamped axis clamps both: s TextureWrap with t TextureClamp still sets clamp.
    card->core.pipeline.state.clamp = s == TextureClamp || t == TextureClamp;
}

void GLIDE_CALL grTexFilterMode(std::int32_t unit, std::int32_t minification,
                                std::int32_t magnification)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grTexFilterMode(%d, %d, %d)", unit, minification, magnification);
    // Only magnification decides; minification is traced but ignored.
    card->core.pipeline.state.bilinear = magnification == TextureFilterBilinear;
}

// Without a card there is no texture memory: both ends are 0.
std::uint32_t GLIDE_CALL grTexMinAddress(std::int32_t unit)
{
    // The lowest address is 0 with or without a card.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grTexMinAddress(%d)", unit);
    return 0;
}

std::uint32_t GLIDE_CALL grTexMaxAddress(std::int32_t unit)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grTexMaxAddress(%d)", unit);
    // With a card, the range runs from 0 to the texture memory's size.
    return TextureMemory::size;
}
