#pragma once
#include "GlideConstants.h"
#include "SpanShader.h"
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

bool operator==(const CombineSetting& a, const CombineSetting& b);
bool operator==(const PipelineState& a, const PipelineState& b);

// Colour and alpha combine, alpha test, blend and dithering of the fragments of a primitive.
class PixelPipeline
{
  public:
    // Whether the combine reads the texture.
    bool needsTexture() const;
    // The state as the pixel loops take it, with the texture the combine samples (null: none).
    ShadeState prepare(const DecodedTexture* texture) const;

    PipelineState state;
};
