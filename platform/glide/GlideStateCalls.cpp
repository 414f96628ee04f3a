#include "GlideStateCalls.h"

#include "GlideStandIn.h"
#include "TextureMemory.h"

namespace {
GlideCore& core()
{
    return glideStandIn().core;
}

CallTrace& trace()
{
    return glideStandIn().trace;
}
} // namespace

void GLIDE_CALL grDepthMask(int on)
{
    trace().record("grDepthMask(%d)", on);
}

void GLIDE_CALL grDepthBufferFunction(std::int32_t function)
{
    trace().record("grDepthBufferFunction(%d)", function);
}

void GLIDE_CALL grColorMask(int rgb, int alpha)
{
    trace().record("grColorMask(%d, %d)", rgb, alpha);
    core().pipeline.state.colourMask = rgb != 0;
}

void GLIDE_CALL grCullMode(std::int32_t mode)
{
    trace().record("grCullMode(%d)", mode);
}

void GLIDE_CALL grDitherMode(std::int32_t mode)
{
    trace().record("grDitherMode(%d)", mode);
    core().pipeline.state.dither = mode;
}

void GLIDE_CALL grAlphaTestFunction(std::int32_t function)
{
    trace().record("grAlphaTestFunction(%d)", function);
    core().pipeline.state.alphaTestFunction = function;
}

void GLIDE_CALL grAlphaTestReferenceValue(std::uint8_t value)
{
    trace().record("grAlphaTestReferenceValue(%u)", value);
    core().pipeline.state.alphaTestReference = value;
}

void GLIDE_CALL grAlphaBlendFunction(std::int32_t source, std::int32_t destination,
                                     std::int32_t alphaSource, std::int32_t alphaDestination)
{
    trace().record("grAlphaBlendFunction(%d, %d, %d, %d)", source, destination, alphaSource,
                   alphaDestination);
    core().pipeline.state.blendSource = source;
    core().pipeline.state.blendDestination = destination;
}

void GLIDE_CALL grColorCombine(std::int32_t function, std::int32_t factor, std::int32_t local,
                               std::int32_t other, int invert)
{
    trace().record("grColorCombine(%d, %d, %d, %d, %d)", function, factor, local, other, invert);
    core().pipeline.state.colour = {function, factor, local, other};
}

void GLIDE_CALL grAlphaCombine(std::int32_t function, std::int32_t factor, std::int32_t local,
                               std::int32_t other, int invert)
{
    trace().record("grAlphaCombine(%d, %d, %d, %d, %d)", function, factor, local, other, invert);
    core().pipeline.state.alpha = {function, factor, local, other};
}

void GLIDE_CALL grTexCombine(std::int32_t unit, std::int32_t rgbFunction, std::int32_t rgbFactor,
                             std::int32_t alphaFunction, std::int32_t alphaFactor, int rgbInvert,
                             int alphaInvert)
{
    trace().record("grTexCombine(%d, %d, %d, %d, %d, %d, %d)", unit, rgbFunction, rgbFactor,
                   alphaFunction, alphaFactor, rgbInvert, alphaInvert);
}

void GLIDE_CALL grTexLodBiasValue(std::int32_t unit, float bias)
{
    trace().record("grTexLodBiasValue(%d, %g)", unit, bias);
}

void GLIDE_CALL grTexMipMapMode(std::int32_t unit, std::int32_t mode, int blend)
{
    trace().record("grTexMipMapMode(%d, %d, %d)", unit, mode, blend);
}

void GLIDE_CALL grTexClampMode(std::int32_t unit, std::int32_t s, std::int32_t t)
{
    trace().record("grTexClampMode(%d, %d, %d)", unit, s, t);
    core().pipeline.state.clamp = s == TextureClamp || t == TextureClamp;
}

void GLIDE_CALL grTexFilterMode(std::int32_t unit, std::int32_t minification,
                                std::int32_t magnification)
{
    trace().record("grTexFilterMode(%d, %d, %d)", unit, minification, magnification);
    core().pipeline.state.bilinear = magnification == TextureFilterBilinear;
}

std::uint32_t GLIDE_CALL grTexMinAddress(std::int32_t unit)
{
    trace().record("grTexMinAddress(%d)", unit);
    return 0;
}

std::uint32_t GLIDE_CALL grTexMaxAddress(std::int32_t unit)
{
    trace().record("grTexMaxAddress(%d)", unit);
    return TextureMemory::size;
}
