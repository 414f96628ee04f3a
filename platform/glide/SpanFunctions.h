#pragma once
#include "SpanShader.h"

// Blend modes with a pixel loop of their own; every other pair of factors takes the general one.
enum BlendKind : int
{
    BlendReplace,  // one, zero
    BlendAdd,      // one, one
    BlendAlphaAdd, // source alpha, one
    BlendMultiply, // other colour, zero
    BlendGeneral,
    blendKinds
};

enum TexelPath : int
{
    TexelsNone,
    TexelsWrapped,
    TexelsClamped,
};

// The pixel loop for a blend kind and a way of reading texels, with texture coordinates linear
// across the span or divided at every pixel.
SpanFunction spanFunction(BlendKind blend, TexelPath texels, bool perspective);
