#include "SpanFunctions.h"

#include "Pixel565.h"

#include <emmintrin.h>

namespace {
enum TextureMode
{
    NoTexture,
    LinearTexture,
    PerspectiveTexture,
};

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

__m128 texelColour(std::uint32_t texel)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(texel));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// Out-of-range and NaN coordinates give some texel, never one outside the texture.
int floorToInt(float v)
{
    const int i = _mm_cvttss_si32(_mm_set_ss(v));
    const unsigned below = static_cast<float>(i) > v ? 1u : 0u;
    return static_cast<int>(static_cast<unsigned>(i) - below);
}

int texelIndex(int i, int side, bool clamp)
{
    if (clamp)
        return i < 0 ? 0 : (i >= side ? side - 1 : i);
    return i & (side - 1);
}

std::uint32_t texelAt(const ShadeState& s, int x, int y)
{
    return s.texels[texelIndex(y, s.side, s.clamp) * s.side + texelIndex(x, s.side, s.clamp)];
}

// Two texels' channels weighed (256 - w) : w, w in 1/256, rounded; lanes 0-3 of a and of b.
__m128i weigh(__m128i a, __m128i b, int w)
{
    const __m128i sum =
        _mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(static_cast<short>(256 - w))),
                      _mm_mullo_epi16(b, _mm_set1_epi16(static_cast<short>(w))));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

__m128i texelPair(std::uint32_t first, std::uint32_t second)
{
    const __m128i pair = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                            _mm_cvtsi32_si128(static_cast<int>(second)));
    return _mm_unpacklo_epi8(pair, _mm_setzero_si128());
}

// s and t in texture units; bilinear filtering weighs the four texels around the point, whose
// centres lie at half texels, in 1/256 of a texel.
__m128 sample(const ShadeState& s, float sCoord, float tCoord)
{
    const float u = sCoord * s.texelsPerUnit;
    const float v = tCoord * s.texelsPerUnit;
    if (!s.bilinear)
        return texelColour(texelAt(s, floorToInt(u), floorToInt(v)));
    const int fu = floorToInt(u * 256.0f - 128.0f);
    const int fv = floorToInt(v * 256.0f - 128.0f);
    const int x0 = fu >> 8;
    const int y0 = fv >> 8;
    const __m128i left = texelPair(texelAt(s, x0, y0), texelAt(s, x0, y0 + 1));
    const __m128i right = texelPair(texelAt(s, x0 + 1, y0), texelAt(s, x0 + 1, y0 + 1));
    // Lanes 0-3 the top row, 4-7 the bottom one.
    const __m128i across = weigh(left, right, fu & 255);
    const __m128i mixed = weigh(across, _mm_srli_si128(across, 8), fv & 255);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(mixed, _mm_setzero_si128()));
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

bool alphaPasses(const ShadeState& s, __m128 source)
{
    const int alpha = _mm_cvttss_si32(_mm_add_ss(alphaOf(source), _mm_set_ss(0.5f)));
    return ((alpha >= s.alphaLow) & (alpha <= s.alphaHigh)) != s.alphaInverted;
}

__m128 planeAt(const AttributePlane& p, int x, int y)
{
    return _mm_add_ps(
        _mm_loadu_ps(p.base),
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(p.dx), _mm_set1_ps(static_cast<float>(x))),
                   _mm_mul_ps(_mm_loadu_ps(p.dy), _mm_set1_ps(static_cast<float>(y)))));
}

float laneOf(__m128 v, int i)
{
    float lanes[4];
    _mm_storeu_ps(lanes, v);
    return lanes[i];
}

template <TextureMode Texture, BlendKind Blend>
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
    const __m128 start = planeAt(p.texture, x0, y);
    float sCoord = laneOf(start, 0);
    float tCoord = laneOf(start, 1);
    float oow = laneOf(start, 2);
    const float sStep = p.texture.dx[0];
    const float tStep = p.texture.dx[1];
    const float oowStep = p.texture.dx[2];
    const std::uint8_t* thresholds = ditherRow(y, s.dithered);
    for (int x = x0; x < x1; ++x) {
        const __m128 iterated = _mm_min_ps(_mm_max_ps(colour, lowest), highest);
        __m128 texel = highest;
        if (Texture == LinearTexture)
            texel = sample(s, sCoord, tCoord);
        if (Texture == PerspectiveTexture) {
            const float w = oow != 0.0f ? 1.0f / oow : 0.0f;
            texel = sample(s, sCoord * w, tCoord * w);
        }
        colour = _mm_add_ps(colour, colourStep);
        sCoord += sStep;
        tCoord += tStep;
        oow += oowStep;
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

template <TextureMode Texture>
constexpr SpanFunction byBlend[blendKinds] = {
    shadeSpan<Texture, BlendReplace>, shadeSpan<Texture, BlendAdd>,
    shadeSpan<Texture, BlendAlphaAdd>, shadeSpan<Texture, BlendMultiply>,
    shadeSpan<Texture, BlendGeneral>};
} // namespace

SpanFunction spanFunction(BlendKind blend, bool textured, bool perspective)
{
    if (!textured)
        return byBlend<NoTexture>[blend];
    return perspective ? byBlend<PerspectiveTexture>[blend] : byBlend<LinearTexture>[blend];
}
