/*
 * Reduces the combine, alpha test, blend and dither settings of PipelineState to a ShadeState for
 * the pixel loops. prepare chooses the affine and perspective span functions from the blend kind
 * and the texel path. It turns each combine setting into per-lane masks and the alpha test into an
 * inclusive range. Each blend value becomes coefficients of 255, source alpha and the other
 * colour, and the texture's texels and side are recorded.
 */
#include "PixelPipeline.h"

#include "SpanFunctions.h"

#include <climits>

namespace {
constexpr std::uint16_t allLanes = 0xFFFF;
constexpr int colourLanes = 3;
constexpr int alphaLane = 3;

enum CombineInput
{
    InputNothing,
    InputIterated,
    InputTexel,
};

// A combine setting as A x B: its input A and whether B is the iterated value over 255 (else 1).
struct CombineTerms
{
    CombineInput input;
    bool scaled;
};

// Order matters here. CombineZero comes first; then any function that does not scale reduces to
// the local input, which is black unless iterated. When scaling, a zero factor, or a local factor
// whose local is not iterated, gives black; otherwise A is the other source, and B is iterated
// only for a local factor.
CombineTerms termsOf(const CombineSetting& c)
{
    const bool localIterated = c.local == LocalIterated;
    if (c.function == CombineZero)
        return {InputNothing, false};
    if (c.function != CombineScaleOther)
        return {localIterated ? InputIterated : InputNothing, false};
    if (c.factor == FactorZero || (c.factor == FactorLocal && !localIterated))
        return {InputNothing, false};
    const CombineInput other = c.other == SourceIterated  ? InputIterated
                               : c.other == SourceTexture ? InputTexel
                                                          : InputNothing;
    return {other, c.factor == FactorLocal};
}

void setLane(ShadeState* s, int lane, const CombineTerms& t)
{
    // Each lane gets a mask of all bits or none for each choice.
    s->takesIterated[lane] = t.input == InputIterated ? allLanes : 0;
    s->takesTexel[lane] = t.input == InputTexel ? allLanes : 0;
    s->scaledByIterated[lane] = t.scaled ? allLanes : 0;
}

struct AlphaRange
{
    int low, high;
    bool inverted;
};

// Returns an inclusive range inside which alpha passes, or outside it when inverted. CompareLess
// with reference 128 passes INT_MIN..127. CompareNever's low is above its high, so it passes
// nothing; CompareAlways and any unknown function pass everything.
AlphaRange alphaRangeOf(int function, int reference)
{
    switch (function) {
    case CompareNever:
        return {1, 0, false};
    case CompareLess:
        return {INT_MIN, reference - 1, false};
    case CompareEqual:
        return {reference, reference, false};
    case CompareLessOrEqual:
        return {INT_MIN, reference, false};
    case CompareGreater:
        return {reference + 1, INT_MAX, false};
    case CompareNotEqual:
        return {reference, reference, true};
    case CompareGreaterOrEqual:
        return {reference, INT_MAX, false};
    default:
        return {INT_MIN, INT_MAX, false};
    }
}

// A blend value as k x 255 + kAlpha x source alpha + kOther x the other colour, in 1/255.
struct BlendTerms
{
    BlendValue value;
    std::int16_t k, kAlpha, kOther;
};

constexpr BlendTerms kBlendTerms[] = {
    {BlendValueSourceAlpha, 0, 1, 0},
    {BlendValueOtherColour, 0, 0, 1},
    {BlendValueOne, 1, 0, 0},
    {BlendValueOneMinusSourceAlpha, 1, -1, 0},
    {BlendValueOneMinusOtherColour, 1, 0, -1},
};

// A value missing from kBlendTerms, such as BlendValueZero, leaves every coefficient at zero.
// OneMinusSourceAlpha sets base 255, byAlpha -1 and byOther 0 in each lane.
void setFactor(BlendFactor* out, int value)
{
    *out = {};
    for (const BlendTerms& t : kBlendTerms)
        if (t.value == value)
            for (int lane = 0; lane < 4; ++lane) {
                out->base[lane] = static_cast<std::int16_t>(t.k * 255);
                out->byAlpha[lane] = t.kAlpha;
                out->byOther[lane] = t.kOther;
            }
}

struct BlendPair
{
    int source, destination;
    BlendKind kind;
};

constexpr BlendPair kBlendKinds[] = {
    {BlendValueOne, BlendValueZero, BlendReplace},
    {BlendValueOne, BlendValueOne, BlendAdd},
    {BlendValueSourceAlpha, BlendValueOne, BlendAlphaAdd},
    {BlendValueOtherColour, BlendValueZero, BlendMultiply},
};

// Four common source and destination pairs get their own kind; every other pair is BlendGeneral.
BlendKind blendKindOf(int source, int destination)
{
    for (const BlendPair& p : kBlendKinds)
        if (p.source == source && p.destination == destination)
            return p.kind;
    return BlendGeneral;
}

bool usesTexture(const CombineSetting& c)
{
    return c.function == CombineScaleOther && c.other == SourceTexture;
}
} // namespace

bool operator==(const CombineSetting& a, const CombineSetting& b)
{
    return a.function == b.function && a.factor == b.factor && a.local == b.local &&
           a.other == b.other;
}

bool operator==(const PipelineState& a, const PipelineState& b)
{
    return a.colour == b.colour && a.alpha == b.alpha &&
           a.alphaTestFunction == b.alphaTestFunction &&
           a.alphaTestReference == b.alphaTestReference && a.blendSource == b.blendSource &&
           a.blendDestination == b.blendDestination && a.dither == b.dither &&
           a.colourMask == b.colourMask && a.bilinear == b.bilinear && a.clamp == b.clamp;
}

bool PixelPipeline::needsTexture() const
{
    return usesTexture(state.colour) || usesTexture(state.alpha);
}

// Without a texture the combine reads white texels.
ShadeState PixelPipeline::prepare(const DecodedTexture* texture) const
{
    ShadeState s = {};
    const BlendKind kind = blendKindOf(state.blendSource, state.blendDestination);
    // Without a texture, the span functions take the path that reads no texels.
    const TexelPath path = !texture ? TexelsNone : (state.clamp ? TexelsClamped : TexelsWrapped);
    s.affine = spanFunction(kind, path, false);
    s.perspective = spanFunction(kind, path, true);
    for (int lane = 0; lane < colourLanes; ++lane)
        setLane(&s, lane, termsOf(state.colour));
    setLane(&s, alphaLane, termsOf(state.alpha));
    const AlphaRange range = alphaRangeOf(state.alphaTestFunction, state.alphaTestReference);
    s.alphaLow = range.low;
    s.alphaHigh = range.high;
    s.alphaInverted = range.inverted;
    setFactor(&s.sourceFactor, state.blendSource);
    setFactor(&s.destinationFactor, state.blendDestination);
    s.dithered = state.dither != DitherOff;
    s.bilinear = state.bilinear;
    s.clamp = state.clamp;
    if (texture) {
        s.texels = texture->texels.data();
        s.side = texture->shape.largeSide;
        // sideShift becomes the exponent of the smallest power of two at or above side: 256 gives
        // 8 and 100 gives 7. texelsPerUnit maps 0..256 onto side texels, so a side of 128 gives
        // 0.5.
        while (1 << s.sideShift < s.side)
            ++s.sideShift;
        s.texelsPerUnit = static_cast<float>(s.side) / 256.0f;
    }
    return s;
}
