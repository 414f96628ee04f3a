#pragma once
#include "TriangleSetup.h"

#include <cstdint>

struct ShadeState;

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
    // Lanes r, g, b, a: each channel is A x B, A the iterated or texel value (else 0), B the
    // iterated value over 255 (else 1).
    std::uint32_t takesIterated[4];
    std::uint32_t takesTexel[4];
    std::uint32_t scaledByIterated[4];
    // The fragment is drawn when (alphaAbove <= alpha < alphaBelow) differs from alphaInverted:
    // the alpha test's integer range, widened by half so unrounded alpha can be compared.
    float alphaAbove;
    float alphaBelow;
    bool alphaInverted;
    // Blend factors as k + kAlpha x source alpha + kOther x the other colour, all over 255.
    float sourceFactor[3];
    float destinationFactor[3];
    bool dithered;
    // The texture's largest level, side = 2^sideShift texels across; null without one.
    const std::uint32_t* texels;
    int side;
    int sideShift;
    float texelsPerUnit;
    bool bilinear;
    bool clamp;
};
