#include "SpanFunctions.h"

#include "Pixel565.h"
#include "TexelSampling.h"

namespace {
// 5- and 6-bit channels widened as unpack565 widens them.
struct Widening
{
    float five[32];
    float six[64];
};

constexpr Widening makeWidening()
{
    Widening w = {};
    for (int i = 0; i < 32; ++i)
        w.five[i] = static_cast<float>(i << 3 | i >> 2);
    for (int i = 0; i < 64; ++i)
        w.six[i] = static_cast<float>(i << 2 | i >> 4);
    return w;
}

constexpr Widening widening = makeWidening();

__m128 loadMask(const std::uint32_t* mask)
{
    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask)));
}

__m128 alphaOf(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
}

__m128 destinationColour(std::uint16_t p)
{
    return _mm_setr_ps(widening.five[p >> 11], widening.six[p >> 5 & 63], widening.five[p & 31],
                       0.0f);
}

template <BlendKind Blend> __m128 blend(const ShadeState& s, __m128 source, std::uint16_t pixel)
{
    const __m128 perUnit = _mm_set1_ps(1.0f / 255.0f);
    if (Blend == BlendReplace)
        return source;
    const __m128 destination = destinationColour(pixel);
    if (Blend == BlendAdd)
        return _mm_add_ps(source, destination);
    if (Blend == BlendMultiply)
        return _mm_mul_ps(_mm_mul_ps(source, destination), perUnit);
    const __m128 alpha = _mm_mul_ps(alphaOf(source), perUnit);
    if (Blend == BlendAlphaAdd)
        return _mm_add_ps(_mm_mul_ps(source, alpha), destination);
    const auto factor = [&](const float* k, __m128 other) {
        return _mm_add_ps(_mm_add_ps(_mm_set1_ps(k[0]), _mm_mul_ps(_mm_set1_ps(k[1]), alpha)),
                          _mm_mul_ps(_mm_set1_ps(k[2]), _mm_mul_ps(other, perUnit)));
    };
    return _mm_add_ps(_mm_mul_ps(source, factor(s.sourceFactor, destination)),
                      _mm_mul_ps(destination, factor(s.destinationFactor, source)));
}

// Rounded, held to 0..255 and quantised by the pixel's dither threshold.
std::uint16_t pack(__m128 colour, int threshold)
{
    const __m128i whole = _mm_cvttps_epi32(_mm_add_ps(colour, _mm_set1_ps(0.5f)));
    const __m128i words = _mm_packs_epi32(whole, whole);
    const auto bytes =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    const std::uint8_t* five = quantise565.five[threshold];
    const std::uint8_t* six = quantise565.six[threshold];
    return static_cast<std::uint16_t>(five[bytes & 255] << 11 | six[bytes >> 8 & 255] << 5 |
                                      five[bytes >> 16 & 255]);
}

// Alpha is never negative here, so rounding it and comparing with an integer range is comparing
// it unrounded with the range widened by half.
bool alphaPasses(const ShadeState& s, __m128 source)
{
    const float alpha = _mm_cvtss_f32(alphaOf(source));
    return ((alpha >= s.alphaAbove) & (alpha < s.alphaBelow)) != s.alphaInverted;
}

__m128 planeAt(const AttributePlane& p, int x, int y)
{
    return _mm_add_ps(
        _mm_loadu_ps(p.base),
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(p.dx), _mm_set1_ps(static_cast<float>(x))),
                   _mm_mul_ps(_mm_loadu_ps(p.dy), _mm_set1_ps(static_cast<float>(y)))));
}

template <class Texels, BlendKind Blend>
void shadeSpan(const ShadeState& s, const AttributePlanes& p, std::uint16_t* row, int x0, int x1,
               int y)
{
    const __m128 lowest = _mm_setzero_ps();
    const __m128 highest = _mm_set1_ps(255.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 perUnit = _mm_set1_ps(1.0f / 255.0f);
    const __m128 takesIterated = loadMask(s.takesIterated);
    const __m128 takesTexel = loadMask(s.takesTexel);
    const __m128 scaled = loadMask(s.scaledByIterated);
    const __m128 colourStep = _mm_loadu_ps(p.colour.dx);
    __m128 colour = planeAt(p.colour, x0, y);
    Texels texels(s, p, x0, y);
    const std::uint8_t* thresholds = ditherRow(y, s.dithered);
    for (int x = x0; x < x1; ++x) {
        if (texels.needsSegment())
            texels.beginSegment(x1 - x);
        const __m128 iterated = _mm_min_ps(_mm_max_ps(colour, lowest), highest);
        const __m128 texel = texels.colour(s);
        colour = _mm_add_ps(colour, colourStep);
        texels.step();
        const __m128 a =
            _mm_or_ps(_mm_and_ps(iterated, takesIterated), _mm_and_ps(texel, takesTexel));
        const __m128 b = _mm_or_ps(_mm_and_ps(_mm_mul_ps(iterated, perUnit), scaled),
                                   _mm_andnot_ps(scaled, one));
        const __m128 source = _mm_mul_ps(a, b);
        if (!alphaPasses(s, source))
            continue;
        row[x] = pack(blend<Blend>(s, source, row[x]), thresholds[x & 3]);
    }
}

template <class Texels>
constexpr SpanFunction byBlend[blendKinds] = {
    shadeSpan<Texels, BlendReplace>, shadeSpan<Texels, BlendAdd>, shadeSpan<Texels, BlendAlphaAdd>,
    shadeSpan<Texels, BlendMultiply>, shadeSpan<Texels, BlendGeneral>};
} // namespace

SpanFunction spanFunction(BlendKind blend, TexelPath texels, bool perspective)
{
    if (texels == TexelsNone)
        return byBlend<NoTexels>[blend];
    if (texels == TexelsWrapped)
        return perspective ? byBlend<PerspectiveTexels>[blend] : byBlend<WrappedTexels>[blend];
    return perspective ? byBlend<GeneralTexels<true>>[blend] : byBlend<GeneralTexels<false>>[blend];
}
