#pragma once
#include <cstdint>

class Image;

// The 4 x 4 ordered-dither thresholds, [y & 3][x & 3].
extern const int ditherMatrix[4][4];

// Texels of levels firstLevel .. firstLevel + levelCount - 1, each row by row from y = 0 with
// x fastest, 16-bit texels low byte first. Writing stops at the end of the buffer.
void convertRgb565(Image* image, int firstLevel, int levelCount, unsigned char* out,
                   std::uint32_t size);
void convertArgb4444(Image* image, int firstLevel, int levelCount, unsigned char* out,
                     std::uint32_t size);
void convertIntensity8(Image* image, int firstLevel, int levelCount, unsigned char* out,
                       std::uint32_t size);

// One texel, for the converters and their tests.
std::uint16_t rgb565Texel(int c0, int c1, int c2, int threshold);
std::uint16_t argb4444Texel(int c0, int c1, int c2, int alpha, int threshold);
