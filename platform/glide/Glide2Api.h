#pragma once
// The Glide 2 interface of glide2x.dll, as far as the Glide 2 plug-in uses it.
#include "GlideConstants.h"
#include "GlideStateCalls.h"
#include "StandInControl.h"

#include <cstdint>

// Exported by the names in glide2x.def.
#define GLIDE2_API extern "C"

// Per texture unit: s and t divided by w, and 1 / w.
struct GrTmuVertex
{
    float sow;
    float tow;
    float oow;
};

// 60 bytes: window x and y, colour 0..255, 1 / w, two texture units.
struct GrVertex
{
    float x, y, z;
    float r, g, b;
    float ooz;
    float a;
    float oow;
    GrTmuVertex tmuvtx[2];
};

// A mip chain: LOD 0 is 256 texels a side, 8 is one; aspect 3 is square.
struct GrTexInfo
{
    std::int32_t smallLod;
    std::int32_t largeLod;
    std::int32_t aspectRatio;
    std::int32_t format;
    void* data;
};

enum GrSstControlCode : std::uint32_t
{
    GrControlActivate = 1,
    GrControlDeactivate = 2,
};

constexpr std::int32_t grAspectSquare = 3;
constexpr int grVersionTextSize = 80;

GLIDE2_API void GLIDE_CALL grGlideGetVersion(char version[grVersionTextSize]);
GLIDE2_API int GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution,
                                       std::int32_t refresh, std::int32_t format,
                                       std::int32_t origin, int colourBuffers, int auxBuffers);
GLIDE2_API void GLIDE_CALL grSstWinClose();
GLIDE2_API int GLIDE_CALL grSstControl(std::uint32_t code);
GLIDE2_API std::uint32_t GLIDE_CALL grSstScreenWidth();
GLIDE2_API std::uint32_t GLIDE_CALL grSstScreenHeight();
GLIDE2_API std::uint32_t GLIDE_CALL grTexTextureMemRequired(std::uint32_t evenOdd,
                                                            const GrTexInfo* info);
GLIDE2_API void GLIDE_CALL grTexDownloadMipMap(std::int32_t unit, std::uint32_t start,
                                               std::uint32_t evenOdd, const GrTexInfo* info);
GLIDE2_API void GLIDE_CALL grTexSource(std::int32_t unit, std::uint32_t start,
                                       std::uint32_t evenOdd, const GrTexInfo* info);
GLIDE2_API void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha,
                                         std::uint16_t depth);
GLIDE2_API void GLIDE_CALL grBufferSwap(int interval);
GLIDE2_API void GLIDE_CALL grDrawPoint(const GrVertex* vertex);
GLIDE2_API void GLIDE_CALL grAADrawPoint(const GrVertex* vertex);
GLIDE2_API void GLIDE_CALL grDrawLine(const GrVertex* a, const GrVertex* b);
GLIDE2_API void GLIDE_CALL grAADrawLine(const GrVertex* a, const GrVertex* b);
GLIDE2_API void GLIDE_CALL grDrawPolygonVertexList(int count, const GrVertex* vertices);
