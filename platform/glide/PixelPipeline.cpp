#include "PixelPipeline.h"

#include "Pixel565.h"

namespace {
struct Rgba
{
    float r, g, b, a;
};

float pick(int source, float iterated, float texel)
{
    if (source == SourceIterated)
        return iterated;
    return source == SourceTexture ? texel : 0.0f;
}

float combine(const CombineSetting& c, float iterated, float texel)
{
    const float local = c.local == LocalIterated ? iterated : 0.0f;
    if (c.function == CombineZero)
        return 0.0f;
    if (c.function != CombineScaleOther)
        return local;
    const float other = pick(c.other, iterated, texel);
    const float factor =
        c.factor == FactorZero ? 0.0f : (c.factor == FactorLocal ? local / 255.0f : 1.0f);
    return other * factor;
}

bool passes(int function, int alpha, int reference)
{
    switch (function) {
    case CompareNever:
        return false;
    case CompareLess:
        return alpha < reference;
    case CompareEqual:
        return alpha == reference;
    case CompareLessOrEqual:
        return alpha <= reference;
    case CompareGreater:
        return alpha > reference;
    case CompareNotEqual:
        return alpha != reference;
    case CompareGreaterOrEqual:
        return alpha >= reference;
    default:
        return true;
    }
}

// Factor (0..1) for one channel; "other" is the destination for the source factor and the
// source for the destination factor.
float blendFactor(int value, float sourceAlpha, float other)
{
    switch (value) {
    case BlendValueSourceAlpha:
        return sourceAlpha / 255.0f;
    case BlendValueOtherColour:
        return other / 255.0f;
    case BlendValueOne:
        return 1.0f;
    case BlendValueOneMinusSourceAlpha:
        return 1.0f - sourceAlpha / 255.0f;
    case BlendValueOneMinusOtherColour:
        return 1.0f - other / 255.0f;
    default:
        return 0.0f;
    }
}

int blendChannel(const PipelineState& s, float source, float destination, float sourceAlpha)
{
    const float value = source * blendFactor(s.blendSource, sourceAlpha, destination) +
                        destination * blendFactor(s.blendDestination, sourceAlpha, source);
    return static_cast<int>(value + 0.5f);
}
} // namespace

bool PixelPipeline::needsTexture() const
{
    const auto uses = [](const CombineSetting& c) {
        return c.function == CombineScaleOther && c.other == SourceTexture;
    };
    return uses(state.colour) || uses(state.alpha);
}

void PixelPipeline::shade(const Fragment& f, std::uint16_t* target, int stride,
                          const TextureMemory& textures, bool textured) const
{
    Texel texel = {255.0f, 255.0f, 255.0f, 255.0f};
    if (textured)
        texel = textures.sample(f.s, f.t, state.bilinear, state.clamp);
    const Rgba c = {combine(state.colour, f.r, texel.r), combine(state.colour, f.g, texel.g),
                    combine(state.colour, f.b, texel.b), combine(state.alpha, f.a, texel.a)};
    const int alpha = static_cast<int>(c.a + 0.5f);
    if (!passes(state.alphaTestFunction, alpha, state.alphaTestReference) || !state.colourMask)
        return;
    std::uint16_t& pixel = target[static_cast<size_t>(f.y) * stride + f.x];
    const Colour8 d = unpack565(pixel);
    const Colour8 out = {blendChannel(state, c.r, static_cast<float>(d.r), c.a),
                         blendChannel(state, c.g, static_cast<float>(d.g), c.a),
                         blendChannel(state, c.b, static_cast<float>(d.b), c.a)};
    const int threshold = state.dither == DitherOff ? 8 : ditherThreshold(f.x, f.y);
    pixel = pack565(out, threshold);
}
