#pragma once
#include "FrameBuffers.h"
#include "GlideConstants.h"
#include "TextureMemory.h"

// function(factor x other) or the local input; the constant colour is black.
struct CombineSetting
{
    int function;
    int factor;
    int local;
    int other;
};

struct PipelineState
{
    CombineSetting colour = {CombineLocal, FactorZero, LocalIterated, SourceIterated};
    CombineSetting alpha = {CombineLocal, FactorZero, LocalIterated, SourceIterated};
    int alphaTestFunction = CompareAlways;
    int alphaTestReference = 0;
    int blendSource = BlendValueOne;
    int blendDestination = BlendValueZero;
    int dither = DitherOrdered4x4;
    bool colourMask = true;
    bool bilinear = true;
    // Either axis set to clamp clamps both: the plug-ins only ever wrap.
    bool clamp = false;
};

// One fragment after rasterisation: colour 0..255, texture units 0..256 across the texture.
struct Fragment
{
    int x, y;
    float r, g, b, a;
    float s, t;
};

// Colour and alpha combine, alpha test and blend of one fragment into the render buffer.
class PixelPipeline
{
  public:
    // textured: whether the combine reads the texture (needsTexture, asked once a primitive).
    void shade(const Fragment& f, std::uint16_t* target, int stride, const TextureMemory& textures,
               bool textured) const;
    bool needsTexture() const;

    PipelineState state;
};
