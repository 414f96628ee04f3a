/*
 * Declares the shared calls with C linkage and one calling convention, so both libraries export
 * the same symbols. GlideConstants.h gives the codes their arguments take.
 */
#pragma once
// The calls Glide 2 and Glide 3 share to the letter: the library's start and end, the choice of
// card, the clip window, the buffer drawn to and the read-back, depth, colour and alpha state,
// combine modes and texture-unit settings. Compiled into both glide2x.dll and glide3x.dll.
#include "GlideConstants.h"

#include <cstdint>

// Exported by the names in glide3x.def and glide2x.def.
#define GLIDE_STATE_API extern "C"
// With __stdcall the called function pops its own arguments, and every export here and in
// Glide3Api.h uses it.
#define GLIDE_CALL __stdcall

GLIDE_STATE_API void GLIDE_CALL grGlideInit();
// grGlideShutdown closes any open window, and may first wait as the environment asks.
GLIDE_STATE_API void GLIDE_CALL grGlideShutdown();
GLIDE_STATE_API void GLIDE_CALL grSstSelect(int which);
// Bounds run from min to max, with max exclusive: a full 640 by 480 window is 0, 0, 640, 480.
GLIDE_STATE_API void GLIDE_CALL grClipWindow(std::uint32_t minX, std::uint32_t minY,
                                             std::uint32_t maxX, std::uint32_t maxY);
// Takes a BufferChoice; later primitives and clears draw into that buffer.
GLIDE_STATE_API void GLIDE_CALL grRenderBuffer(std::int32_t buffer);
// Copies a rectangle of the chosen buffer into out, stride apart per row, and returns 1 on success
// and 0 otherwise.
GLIDE_STATE_API int GLIDE_CALL grLfbReadRegion(std::int32_t buffer, std::uint32_t x,
                                               std::uint32_t y, std::uint32_t width,
                                               std::uint32_t height, std::uint32_t stride,
                                               void* out);
GLIDE_STATE_API void GLIDE_CALL grDepthMask(int on);
GLIDE_STATE_API void GLIDE_CALL grDepthBufferFunction(std::int32_t function);
// Only rgb has an effect: 0 stops primitives from drawing.
GLIDE_STATE_API void GLIDE_CALL grColorMask(int rgb, int alpha);
GLIDE_STATE_API void GLIDE_CALL grCullMode(std::int32_t mode);
GLIDE_STATE_API void GLIDE_CALL grDitherMode(std::int32_t mode);
GLIDE_STATE_API void GLIDE_CALL grAlphaTestFunction(std::int32_t function);
GLIDE_STATE_API void GLIDE_CALL grAlphaTestReferenceValue(std::uint8_t value);
GLIDE_STATE_API void GLIDE_CALL grAlphaBlendFunction(std::int32_t source, std::int32_t destination,
                                                     std::int32_t alphaSource,
                                                     std::int32_t alphaDestination);
// The arguments take CombineFunction, CombineFactor, CombineLocalSource and CombineSource codes,
// in that order.
GLIDE_STATE_API void GLIDE_CALL grColorCombine(std::int32_t function, std::int32_t factor,
                                               std::int32_t local, std::int32_t other, int invert);
GLIDE_STATE_API void GLIDE_CALL grAlphaCombine(std::int32_t function, std::int32_t factor,
                                               std::int32_t local, std::int32_t other, int invert);
GLIDE_STATE_API void GLIDE_CALL grTexCombine(std::int32_t unit, std::int32_t rgbFunction,
                                             std::int32_t rgbFactor, std::int32_t alphaFunction,
                                             std::int32_t alphaFactor, int rgbInvert,
                                             int alphaInvert);
GLIDE_STATE_API void GLIDE_CALL grTexLodBiasValue(std::int32_t unit, float bias);
GLIDE_STATE_API void GLIDE_CALL grTexMipMapMode(std::int32_t unit, std::int32_t mode, int blend);
// Takes TextureWrap or TextureClamp for each axis.
GLIDE_STATE_API void GLIDE_CALL grTexClampMode(std::int32_t unit, std::int32_t s, std::int32_t t);
// Takes TextureFilterPoint or TextureFilterBilinear.
GLIDE_STATE_API void GLIDE_CALL grTexFilterMode(std::int32_t unit, std::int32_t minification,
                                                std::int32_t magnification);
// Together these give the address range that texture downloads may use.
GLIDE_STATE_API std::uint32_t GLIDE_CALL grTexMinAddress(std::int32_t unit);
GLIDE_STATE_API std::uint32_t GLIDE_CALL grTexMaxAddress(std::int32_t unit);
