#include "SpanFunctions.h"

#include "Pixel565.h"

#include <emmintrin.h>

namespace {
// Texels hold 8-bit channels, r lowest; filtering weighs them in 1/256 of a texel. A span reads
// them in one of four ways, each a class with the same members.

// Colours in the pixel loops: r, g, b, a in the low four 16-bit lanes, 0..255.

// A texel's channels.
__m128i texelColour(std::uint32_t texel)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(texel)), _mm_setzero_si128());
}

// Four texels, the top pair then the bottom pair, weighed by wx across and wy down.
__m128i filteredColour(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01, std::uint32_t t11,
                       int wx, int wy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i round = _mm_set1_epi32(128);
    // Channels of a pair side by side: r0 r1 g0 g1 b0 b1 a0 a1.
    const auto pair = [&](std::uint32_t a, std::uint32_t b) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)),
                                                   _mm_cvtsi32_si128(static_cast<int>(b))),
                                 zero);
    };
    const auto weighed = [&](__m128i pairs, int w) {
        const __m128i weights = _mm_set1_epi32(w << 16 | (256 - w));
        return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weights), round), 8);
    };
    const __m128i top = weighed(pair(t00, t10), wx);
    const __m128i bottom = weighed(pair(t01, t11), wx);
    const __m128i rows =
        _mm_unpacklo_epi16(_mm_packs_epi32(top, top), _mm_packs_epi32(bottom, bottom));
    const __m128i mixed = weighed(rows, wy);
    return _mm_packs_epi32(mixed, mixed);
}

// Out-of-range and NaN coordinates give some texel, never one outside the texture.
int floorToInt(float v)
{
    const int i = _mm_cvttss_si32(_mm_set_ss(v));
    const unsigned below = static_cast<float>(i) > v ? 1u : 0u;
    return static_cast<int>(static_cast<unsigned>(i) - below);
}

// No texture: white texels.
struct NoTexels
{
    NoTexels(const ShadeState&, const AttributePlanes&, int, int) {}
    bool needsSegment() const { return false; }
    void beginSegment(int) {}
    __m128i colour(const ShadeState&) const { return _mm_set1_epi16(255); }
    void step() {}
};

// Wrapping texture coordinates in fixed point: 1/65536 of a texel, unsigned, so they wrap at
// 2^32, a whole number of textures, as the texture does.
class WrappedCoordinates
{
  public:
    // From a position in texels, brought into the first texture first so the fixed point holds
    // it exactly enough.
    static std::uint32_t fromTexels(float texels, int side)
    {
        const float wrapped =
            texels - static_cast<float>(side) * static_cast<float>(floorToInt(texels / side));
        return static_cast<std::uint32_t>(_mm_cvttss_si32(_mm_set_ss(wrapped * unit)));
    }

    static std::int32_t stepOf(float texels)
    {
        const __m128 scaled = _mm_set_ss(texels * unit);
        const __m128 held = _mm_max_ss(_mm_min_ss(scaled, _mm_set_ss(limit)), _mm_set_ss(-limit));
        return _mm_cvtss_si32(held);
    }

    __m128i colour(const ShadeState& s) const
    {
        const std::uint32_t mask = static_cast<std::uint32_t>(s.side) - 1;
        const std::uint32_t x = u >> 16 & mask;
        const std::uint32_t row = (v >> 16 & mask) << s.sideShift;
        if (!s.bilinear)
            return texelColour(s.texels[row + x]);
        const std::uint32_t nextX = (x + 1) & mask;
        const std::uint32_t nextRow = (((v >> 16) + 1) & mask) << s.sideShift;
        return filteredColour(s.texels[row + x], s.texels[row + nextX], s.texels[nextRow + x],
                              s.texels[nextRow + nextX], static_cast<int>(u >> 8 & 255),
                              static_cast<int>(v >> 8 & 255));
    }

    void step()
    {
        u += static_cast<std::uint32_t>(du);
        v += static_cast<std::uint32_t>(dv);
    }

    std::uint32_t u = 0, v = 0;
    std::int32_t du = 0, dv = 0;

  private:
    static constexpr float unit = 65536.0f;
    static constexpr float limit = 1073741824.0f;
};

// Where bilinear filtering puts texel centres: half a texel in.
float filterOffset(const ShadeState& s)
{
    return s.bilinear ? 0.5f : 0.0f;
}

// Coordinates linear across the span, wrapping.
class WrappedTexels
{
  public:
    WrappedTexels(const ShadeState& s, const AttributePlanes& p, int x, int y)
    {
        const float* base = p.texture.base;
        const float* dx = p.texture.dx;
        const float* dy = p.texture.dy;
        const float offset = filterOffset(s);
        at.u = WrappedCoordinates::fromTexels(
            (base[0] + dx[0] * x + dy[0] * y) * s.texelsPerUnit - offset, s.side);
        at.v = WrappedCoordinates::fromTexels(
            (base[1] + dx[1] * x + dy[1] * y) * s.texelsPerUnit - offset, s.side);
        at.du = WrappedCoordinates::stepOf(dx[0] * s.texelsPerUnit);
        at.dv = WrappedCoordinates::stepOf(dx[1] * s.texelsPerUnit);
    }

    bool needsSegment() const { return false; }
    void beginSegment(int) {}
    __m128i colour(const ShadeState& s) const { return at.colour(s); }
    void step() { at.step(); }

  private:
    WrappedCoordinates at;
};

// Coordinates divided by oow, wrapping: exactly at every eighth pixel and at the span's last,
// linear between, as a perspective-correct card steps them.
class PerspectiveTexels
{
  public:
    PerspectiveTexels(const ShadeState& s, const AttributePlanes& p, int x, int y)
        : state(s), left(0)
    {
        const float* base = p.texture.base;
        const float* dx = p.texture.dx;
        const float* dy = p.texture.dy;
        for (int lane = 0; lane < 3; ++lane) {
            start[lane] = base[lane] + dx[lane] * x + dy[lane] * y;
            perPixel[lane] = dx[lane];
        }
    }

    // The pixels of the span still to come, including this one.
    void beginSegment(int remaining)
    {
        const int length = remaining < segment ? remaining : segment;
        float u0, v0;
        texelsAt(0, &u0, &v0);
        at.u = WrappedCoordinates::fromTexels(u0, state.side);
        at.v = WrappedCoordinates::fromTexels(v0, state.side);
        if (length > 1) {
            float u1, v1;
            texelsAt(static_cast<float>(length - 1), &u1, &v1);
            const float perStep = 1.0f / static_cast<float>(length - 1);
            at.du = WrappedCoordinates::stepOf((u1 - u0) * perStep);
            at.dv = WrappedCoordinates::stepOf((v1 - v0) * perStep);
        }
        for (int lane = 0; lane < 3; ++lane)
            start[lane] += perPixel[lane] * static_cast<float>(length);
        left = length;
    }

    bool needsSegment() const { return left == 0; }
    __m128i colour(const ShadeState& s) const { return at.colour(s); }

    void step()
    {
        at.step();
        --left;
    }

  private:
    static constexpr int segment = 8;

    void texelsAt(float along, float* u, float* v) const
    {
        const float q = start[2] + perPixel[2] * along;
        const float w = q != 0.0f ? state.texelsPerUnit / q : 0.0f;
        const float offset = filterOffset(state);
        *u = (start[0] + perPixel[0] * along) * w - offset;
        *v = (start[1] + perPixel[1] * along) * w - offset;
    }

    const ShadeState& state;
    float start[3];
    float perPixel[3];
    int left;
    WrappedCoordinates at;
};

// Any other way: coordinates as floats, with perspective divided by oow at every pixel, each
// texel wrapped or clamped.
template <bool Perspective> class GeneralTexels
{
  public:
    GeneralTexels(const ShadeState&, const AttributePlanes& p, int x, int y)
    {
        const float* base = p.texture.base;
        const float* dx = p.texture.dx;
        const float* dy = p.texture.dy;
        s = base[0] + dx[0] * x + dy[0] * y;
        t = base[1] + dx[1] * x + dy[1] * y;
        q = base[2] + dx[2] * x + dy[2] * y;
        ds = dx[0];
        dt = dx[1];
        dq = dx[2];
    }

    bool needsSegment() const { return false; }
    void beginSegment(int) {}

    __m128i colour(const ShadeState& state) const
    {
        const float w = !Perspective ? 1.0f : (q != 0.0f ? 1.0f / q : 0.0f);
        const float u = s * w * state.texelsPerUnit;
        const float v = t * w * state.texelsPerUnit;
        if (!state.bilinear)
            return texelColour(texelAt(state, floorToInt(u), floorToInt(v)));
        const int fu = floorToInt(u * 256.0f - 128.0f);
        const int fv = floorToInt(v * 256.0f - 128.0f);
        const int x0 = fu >> 8;
        const int y0 = fv >> 8;
        return filteredColour(texelAt(state, x0, y0), texelAt(state, x0 + 1, y0),
                              texelAt(state, x0, y0 + 1), texelAt(state, x0 + 1, y0 + 1), fu & 255,
                              fv & 255);
    }

    void step()
    {
        s += ds;
        t += dt;
        q += dq;
    }

  private:
    static int texelIndex(int i, int side, bool clamp)
    {
        if (clamp)
            return i < 0 ? 0 : (i >= side ? side - 1 : i);
        return i & (side - 1);
    }

    static std::uint32_t texelAt(const ShadeState& s, int x, int y)
    {
        return s
            .texels[texelIndex(y, s.side, s.clamp) << s.sideShift | texelIndex(x, s.side, s.clamp)];
    }

    float s, t, q;
    float ds, dt, dq;
};

// Four 16-bit values into the low lanes.
__m128i lanes(const void* values)
{
    return _mm_loadl_epi64(static_cast<const __m128i*>(values));
}

// x / 255 rounded, for x up to 255 x 255.
__m128i divide255(__m128i x)
{
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

__m128i product(__m128i a, __m128i b)
{
    return divide255(_mm_mullo_epi16(a, b));
}

__m128i alphaOf(__m128i colour)
{
    return _mm_shufflelo_epi16(colour, _MM_SHUFFLE(3, 3, 3, 3));
}

// A 565 pixel widened as unpack565 widens it: each field brought to the top of a lane, then
// multiplied up so its high bits repeat below it.
__m128i destinationColour(std::uint16_t pixel)
{
    const __m128i repeated = _mm_shufflelo_epi16(_mm_cvtsi32_si128(pixel), 0);
    const __m128i blueUp = _mm_mullo_epi16(repeated, _mm_setr_epi16(1, 1, 2048, 0, 0, 0, 0, 0));
    const __m128i fields =
        _mm_and_si128(blueUp, _mm_setr_epi16(static_cast<short>(0xF800), 0x07E0,
                                             static_cast<short>(0xF800), 0, 0, 0, 0, 0));
    return _mm_mulhi_epu16(fields, _mm_setr_epi16(264, 8320, 264, 0, 0, 0, 0, 0));
}

template <BlendKind Blend> __m128i blend(const ShadeState& s, __m128i source, std::uint16_t pixel)
{
    if (Blend == BlendReplace)
        return source;
    const __m128i destination = destinationColour(pixel);
    if (Blend == BlendAdd)
        return _mm_add_epi16(source, destination);
    if (Blend == BlendMultiply)
        return product(source, destination);
    const __m128i alpha = alphaOf(source);
    if (Blend == BlendAlphaAdd)
        return _mm_add_epi16(product(source, alpha), destination);
    const auto factor = [&](const BlendFactor& f, __m128i other) {
        return _mm_add_epi16(_mm_add_epi16(lanes(f.base), _mm_mullo_epi16(lanes(f.byAlpha), alpha)),
                             _mm_mullo_epi16(lanes(f.byOther), other));
    };
    return _mm_add_epi16(product(source, factor(s.sourceFactor, destination)),
                         product(destination, factor(s.destinationFactor, source)));
}

// Held to 0..255 and quantised by the pixel's dither threshold.
std::uint16_t pack(__m128i colour, int threshold)
{
    const auto bytes =
        static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
    const std::uint8_t* five = quantise565.five[threshold];
    const std::uint8_t* six = quantise565.six[threshold];
    return static_cast<std::uint16_t>(five[bytes & 255] << 11 | six[bytes >> 8 & 255] << 5 |
                                      five[bytes >> 16 & 255]);
}

bool alphaPasses(const ShadeState& s, __m128i source)
{
    const int alpha = _mm_extract_epi16(source, 3);
    return ((alpha >= s.alphaLow) & (alpha <= s.alphaHigh)) != s.alphaInverted;
}

// The iterated colour along a span in 1/65536, rounded to whole values and held to 0..255.
class IteratedColour
{
  public:
    IteratedColour(const AttributePlane& p, int x, int y)
    {
        const __m128 at = _mm_add_ps(
            _mm_loadu_ps(p.base),
            _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(p.dx), _mm_set1_ps(static_cast<float>(x))),
                       _mm_mul_ps(_mm_loadu_ps(p.dy), _mm_set1_ps(static_cast<float>(y)))));
        value = fixed(_mm_add_ps(at, _mm_set1_ps(0.5f)));
        perPixel = fixed(_mm_loadu_ps(p.dx));
    }

    __m128i colour() const
    {
        const __m128i whole = _mm_srai_epi32(value, 16);
        const __m128i words = _mm_packs_epi32(whole, whole);
        return _mm_min_epi16(_mm_max_epi16(words, _mm_setzero_si128()), _mm_set1_epi16(255));
    }

    void step() { value = _mm_add_epi32(value, perPixel); }

  private:
    // Held well inside the 16 integer bits, so stepping along a span cannot wrap.
    static __m128i fixed(__m128 v)
    {
        const __m128 limit = _mm_set1_ps(16384.0f);
        const __m128 held = _mm_max_ps(_mm_min_ps(v, limit), _mm_sub_ps(_mm_setzero_ps(), limit));
        return _mm_cvtps_epi32(_mm_mul_ps(held, _mm_set1_ps(65536.0f)));
    }

    __m128i value;
    __m128i perPixel;
};

// Each channel is A x B / 255: A the iterated or texel value (else 0), B the iterated value
// (else 255).
template <class Texels, BlendKind Blend>
void shadeSpan(const ShadeState& s, const AttributePlanes& p, std::uint16_t* row, int x0, int x1,
               int y)
{
    const __m128i takesIterated = lanes(s.takesIterated);
    const __m128i takesTexel = lanes(s.takesTexel);
    const __m128i scaled = lanes(s.scaledByIterated);
    const __m128i unscaled = _mm_andnot_si128(scaled, _mm_set1_epi16(255));
    IteratedColour iterated(p.colour, x0, y);
    Texels texels(s, p, x0, y);
    const std::uint8_t* thresholds = ditherRow(y, s.dithered);
    for (int x = x0; x < x1; ++x) {
        if (texels.needsSegment())
            texels.beginSegment(x1 - x);
        const __m128i local = iterated.colour();
        const __m128i texel = texels.colour(s);
        iterated.step();
        texels.step();
        const __m128i a =
            _mm_or_si128(_mm_and_si128(local, takesIterated), _mm_and_si128(texel, takesTexel));
        const __m128i b = _mm_or_si128(_mm_and_si128(local, scaled), unscaled);
        const __m128i source = product(a, b);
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
