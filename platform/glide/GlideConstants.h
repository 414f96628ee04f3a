#pragma once

// The numbers both Glide interfaces and the software core share, as the calls carry them.

// Texel formats of the stand-in card.
enum TexelFormat : int
{
    TexelIntensity8 = 0x03,
    TexelRgb565 = 0x0A,
    TexelArgb4444 = 0x0C,
};

enum CombineFunction : int
{
    CombineZero = 0,
    CombineLocal = 1,
    CombineScaleOther = 3,
};

enum CombineFactor : int
{
    FactorZero = 0,
    FactorLocal = 1,
    FactorOne = 8,
};

enum CombineSource : int
{
    SourceIterated = 0,
    SourceTexture = 1,
    SourceConstant = 2,
};

// The local input takes only iterated (0) or the constant (1).
enum CombineLocalSource : int
{
    LocalIterated = 0,
    LocalConstant = 1,
};

enum CompareFunction : int
{
    CompareNever = 0,
    CompareLess = 1,
    CompareEqual = 2,
    CompareLessOrEqual = 3,
    CompareGreater = 4,
    CompareNotEqual = 5,
    CompareGreaterOrEqual = 6,
    CompareAlways = 7,
};

enum BlendValue : int
{
    BlendValueZero = 0,
    BlendValueSourceAlpha = 1,
    BlendValueOtherColour = 2,
    BlendValueOne = 4,
    BlendValueOneMinusSourceAlpha = 5,
    BlendValueOneMinusOtherColour = 6,
};

enum DitherSetting : int
{
    DitherOff = 0,
    DitherOrdered4x4 = 2,
};

enum BufferChoice : int
{
    BufferFront = 0,
    BufferBack = 1,
};

enum OriginChoice : int
{
    OriginUpperLeft = 0,
    OriginLowerLeft = 1,
};

enum TextureUnit : int
{
    TextureUnit0 = 0,
};

// Both the even and the odd mip levels of a chain.
constexpr int mipLevelsBoth = 3;

enum TextureFilterMode : int
{
    TextureFilterPoint = 0,
    TextureFilterBilinear = 1,
};

enum TextureClampMode : int
{
    TextureWrap = 0,
    TextureClamp = 1,
};

enum MipMapMode : int
{
    MipMapNone = 0,
    MipMapNearest = 1,
};

enum CullMode : int
{
    CullNone = 0,
};

enum ColourFormat : int
{
    ColourFormatArgb = 0,
};
