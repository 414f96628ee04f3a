#pragma once
#include "TriangleSetup.h"

#include <cstdint>

struct ShadeState;

// A blend factor in 1/255 for each lane r, g, b, a: base + byAlpha x source alpha + byOther x
// the other colour (the destination's for the source factor, the source's for the other).
struct BlendFactor
{
    std::int16_t base[4];
    std::int16_t byAlpha[4];
    std::int16_t byOther[4];
};

// Shades pixels x0 <= x < x1 of row y (row points at the row's first pixel) with the planes'
// values at each pixel centre.
using SpanFunction = void (*)(const ShadeState& state, const AttributePlanes& planes,
                              std::uint16_t* row, int x0, int x1, int y);

// The pixel pipeline as one primitive uses it, chosen once and shared by every primitive drawn
// with the same state: combine, alpha test, blend, dithering and the texture sampled.
struct ShadeState
{
    // Texture coordinates linear across the span, and divided at every pixel.
    SpanFunction affine;
    SpanFunction perspective;
    // Lanes r, g, b, a, all bits set or none: each channel is A x B / 255, A the iterated or
    // texel value (else 0), B the iterated value (else 255).
    std::uint16_t takesIterated[4];
    std::uint16_t takesTexel[4];
    std::uint16_t scaledByIterated[4];
    // The fragment is drawn when (alphaLow <= alpha <= alphaHigh) differs from alphaInverted.
    int alphaLow;
    int alphaHigh;
    bool alphaInverted;
    BlendFactor sourceFactor;
    BlendFactor destinationFactor;
    bool dithered;
    // The texture's largest level, side = 2^sideShift texels across; null without one.
    const std::uint32_t* texels;
    int side;
    int sideShift;
    float texelsPerUnit;
    bool bilinear;
    bool clamp;
};
