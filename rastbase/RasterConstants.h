#pragma once

// One numbering of the drawing constants, the same in the saver and every plug-in; each plug-in
// maps them to its own API. The values are part of the interface: never renumber them.

enum BlendFactor : int
{
    BlendZero = 45,
    BlendOne = 46,
    BlendSourceColour = 47,
    BlendOneMinusSourceColour = 48,
    BlendSourceAlpha = 49,
    BlendOneMinusSourceAlpha = 50,
    BlendDestinationAlpha = 51,
    BlendOneMinusDestinationAlpha = 52,
    BlendDestinationColour = 53,
    BlendOneMinusDestinationColour = 54,
    BlendSourceAlphaSaturate = 55,
};

enum PrimitiveKind : int
{
    PrimitivePoints = 35,
    PrimitiveLines = 36,
    PrimitiveLineLoop = 37,
    PrimitiveLineStrip = 38,
    PrimitiveTriangles = 39,
    PrimitiveTriangleStrip = 40,
    PrimitiveTriangleFan = 41,
    PrimitiveQuads = 42,
    PrimitiveQuadStrip = 43,
    PrimitivePolygon = 44,
};

enum Feature : int
{
    FeatureTexture2D = 103,
    FeatureDither = 111,
    FeaturePointSmooth = 144,
    FeatureLineSmooth = 145,
    FeaturePolygonSmooth = 146,
};

enum RenderMode : int
{
    RenderModeRender = 454,
    RenderModeSelect = 456,
};

enum TextureEnvironment : int
{
    TextureModulate = 471,
    TextureDecal = 472,
};

enum TextureWrap : int
{
    WrapClamp = 489,
    WrapRepeat = 490,
};

enum TextureFilter : int
{
    FilterLinear = 174,
    FilterNearest = 482,
    FilterNearestMipmapNearest = 483,
    FilterLinearMipmapNearest = 484,
    FilterNearestMipmapLinear = 485,
    FilterLinearMipmapLinear = 486,
};

enum ParameterKey : int
{
    ParameterLineWidth = 217,
};

// Any other mip mode uploads the whole chain.
enum MipMode : int
{
    MipSingleLevel = 46,
};
