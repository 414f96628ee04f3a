/*
 * Declares the Glide 3 entry points with C linkage and the shared GLIDE_CALL convention, together
 * with the records and codes they carry. The state calls that both interfaces share come in
 * through GlideStateCalls.h. A window opened by grSstWinOpen yields a GrContext, which
 * grSstWinClose takes back. grVertexLayout says where each field lies in the caller's vertex
 * records, and grDrawPoint and grDrawVertexArray then pass those records in. The texture calls
 * take a GrTexInfo: grTexTextureMemRequired sizes a chain, grTexDownloadMipMap places it at a
 * start address, and grTexSource selects it for drawing.
 */
#pragma once
// The Glide 3 interface of glide3x.dll, as far as the Glide 3 plug-in uses it.
#include "GlideConstants.h"
#include "GlideStateCalls.h"
#include "StandInControl.h"

#include <cstdint>

// Exported by the names in glide3x.def.
#define GLIDE3_API extern "C"

using GrContext = std::uint32_t;

// One entry of the resolution list: 16 bytes.
struct GrResolution
{
    // Four 32-bit fields with no padding make up the 16 bytes; resolution and refresh take the
    // same codes as grSstWinOpen's arguments.
    std::int32_t resolution;
    std::int32_t refresh;
    std::int32_t numColourBuffers;
    std::int32_t numAuxBuffers;
};

// A mip chain: LODs as log2 of the side, aspect as log2 of width over height.
struct GrTexInfo
{
    // Example: a 256 by 128 chain down to 1 by 1 has largeLodLog2 8, smallLodLog2 0 and
    // aspectRatioLog2 1.
    std::int32_t smallLodLog2;
    std::int32_t largeLodLog2;
    std::int32_t aspectRatioLog2;
    // A TexelFormat value such as TexelRgb565.
    std::int32_t format;
    void* data;
};

enum GrVertexParameter : std::uint32_t
{
    GrParamXy = 0x01,
    GrParamZ = 0x02,
    GrParamW = 0x03,
    GrParamQ = 0x04,
    GrParamA = 0x10,
    GrParamRgb = 0x20,
    GrParamSt0 = 0x40,
};

// The mode grVertexLayout takes to declare a parameter present.
constexpr std::uint32_t grParamEnable = 1;

enum GrQuery : std::uint32_t
{
    GrQueryMaxTextureSize = 0x0A,
    GrQueryTextureMemory = 0x0D,
    GrQueryUnifiedMemory = 0x0E,
    GrQueryViewport = 0x26,
};

enum GrStringName : std::uint32_t
{
    GrStringHardware = 0xA1,
    GrStringRenderer = 0xA2,
    GrStringVendor = 0xA3,
    GrStringVersion = 0xA4,
};

enum GrMode : std::uint32_t
{
    GrModeAntialiasing = 1,
    GrModeMipMapDither = 2,
    GrModePassThrough = 3,
};

enum GrCoordinateSpace : std::uint32_t
{
    GrWindowCoordinates = 0,
    GrClipCoordinates = 1,
};

enum GrPrimitive : std::uint32_t
{
    GrPrimitiveLines = 2,
    GrPrimitivePolygon = 3,
};

// A GrResolution pattern field set to this matches any value in grQueryResolutions.
constexpr std::int32_t grAnyValue = -1;

// window is the target window as a 32-bit value; origin takes an OriginChoice.
GLIDE3_API GrContext GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution,
                                             std::int32_t refresh, std::int32_t format,
                                             std::int32_t origin, int colourBuffers,
                                             int auxBuffers);
GLIDE3_API int GLIDE_CALL grSstWinClose(GrContext context);
GLIDE3_API void GLIDE_CALL grSstOrigin(std::int32_t origin);
GLIDE3_API std::uint32_t GLIDE_CALL grGet(std::uint32_t name, std::uint32_t length,
                                          std::int32_t* values);
GLIDE3_API const char* GLIDE_CALL grGetString(std::uint32_t name);
GLIDE3_API std::int32_t GLIDE_CALL grQueryResolutions(const GrResolution* pattern,
                                                      GrResolution* output);
GLIDE3_API void GLIDE_CALL grCoordinateSpace(std::uint32_t space);
GLIDE3_API void GLIDE_CALL grViewport(std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height);
GLIDE3_API void GLIDE_CALL grVertexLayout(std::uint32_t parameter, std::int32_t offset,
                                          std::uint32_t mode);
GLIDE3_API void GLIDE_CALL grEnable(std::uint32_t mode);
GLIDE3_API void GLIDE_CALL grDisable(std::uint32_t mode);
GLIDE3_API void GLIDE_CALL grDepthRange(float nearValue, float farValue);
// evenOdd takes mipLevelsBoth for the whole chain.
GLIDE3_API std::uint32_t GLIDE_CALL grTexTextureMemRequired(std::uint32_t evenOdd,
                                                            const GrTexInfo* info);
// start is an address in texture memory, within the range grTexMinAddress and grTexMaxAddress
// report.
GLIDE3_API void GLIDE_CALL grTexDownloadMipMap(std::int32_t unit, std::uint32_t start,
                                               std::uint32_t evenOdd, const GrTexInfo* info);
GLIDE3_API void GLIDE_CALL grTexSource(std::int32_t unit, std::uint32_t start,
                                       std::uint32_t evenOdd, const GrTexInfo* info);
GLIDE3_API void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha,
                                         std::uint32_t depth);
GLIDE3_API void GLIDE_CALL grBufferSwap(std::uint32_t interval);
GLIDE3_API void GLIDE_CALL grDrawPoint(const void* vertex);
// mode takes a GrPrimitive; each vertex record is read by the layout grVertexLayout declared.
GLIDE3_API void GLIDE_CALL grDrawVertexArray(std::uint32_t mode, std::uint32_t count,
                                             void* pointers);
