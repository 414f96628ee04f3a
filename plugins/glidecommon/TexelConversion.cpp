/*
 * Turns image mip levels into Glide texel bytes. Each converter walks the chosen levels row by row
 * and hands every pixel, with its 4 x 4 ordered-dither threshold, to a per-format writer that
 * packs 5-6-5, 4-4-4-4 or 8-bit intensity texels. Dithering rounds a channel up to the next kept
 * value when its dropped bits outweigh the pixel's threshold.
 */
#include "TexelConversion.h"

#include "Image.h"

const int ditherMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

namespace {
// Keeps the top bits and rounds up by the dither when the dropped bits outweigh the threshold.
int dithered(int value, int droppedBits, int threshold)
{
    const int kept = value >> droppedBits;
    const int top = (1 << (8 - droppedBits)) - 1;
    const int dropped = value & ((1 << droppedBits) - 1);
    // Both sides are on a 0..255 scale: threshold * 16 spans 0 to 240, and the dropped bits are
    // shifted up to 8 bits. Example with 3 dropped bits: value 205 keeps 25 and drops 5, and 5 *
    // 32 = 160, so threshold 8 (128) rounds up to 26 while threshold 12 (192) stays at 25.
    const bool up = threshold * 16 < dropped * (1 << (8 - droppedBits));
    // No rounding up from the top value, so 255 never overflows its field.
    return kept < top && up ? kept + 1 : kept;
}

using TexelWriter = void (*)(Image* image, int level, int x, int y, int threshold,
                             unsigned char* out);

void write565(Image* image, int level, int x, int y, int threshold, unsigned char* out)
{
    const std::uint16_t texel =
        rgb565Texel(image->pixelChannel0(level, x, y), image->pixelChannel1(level, x, y),
                    image->pixelChannel2(level, x, y), threshold);
    out[0] = static_cast<unsigned char>(texel & 0xFF);
    out[1] = static_cast<unsigned char>(texel >> 8);
}

void write4444(Image* image, int level, int x, int y, int threshold, unsigned char* out)
{
    const std::uint16_t texel = argb4444Texel(
        image->pixelChannel0(level, x, y), image->pixelChannel1(level, x, y),
        image->pixelChannel2(level, x, y), image->pixelIntensity(level, x, y), threshold);
    out[0] = static_cast<unsigned char>(texel & 0xFF);
    out[1] = static_cast<unsigned char>(texel >> 8);
}

void writeIntensity(Image* image, int level, int x, int y, int, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(image->pixelIntensity(level, x, y));
}

void convertLevels(Image* image, int firstLevel, int levelCount, unsigned char* out,
                   std::uint32_t size, int bytesPerTexel, TexelWriter write)
{
    std::uint32_t at = 0;
    for (int level = firstLevel; level < firstLevel + levelCount; ++level) {
        int width = 0;
        int height = 0;
        // A level the image cannot supply ends the whole conversion, leaving the rest of the
        // buffer as it was.
        if (!image->imageLevel(level, &width, &height))
            return;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (at + bytesPerTexel > size)
                    return;
                write(image, level, x, y, ditherMatrix[y & 3][x & 3], out + at);
                at += bytesPerTexel;
            }
        }
    }
}
} // namespace

std::uint16_t rgb565Texel(int c0, int c1, int c2, int threshold)
{
    const int red = dithered(c0, 3, threshold);
    const int green = dithered(c1, 2, threshold);
    const int blue = dithered(c2, 3, threshold);
    // Red lands in bits 11-15, green in bits 5-10 and blue in bits 0-4.
    return static_cast<std::uint16_t>(red * 2048 + green * 32 + blue);
}

std::uint16_t argb4444Texel(int c0, int c1, int c2, int alpha, int threshold)
{
    return static_cast<std::uint16_t>(dithered(alpha, 4, threshold) * 4096 +
                                      dithered(c0, 4, threshold) * 256 +
                                      dithered(c1, 4, threshold) * 16 + dithered(c2, 4, threshold));
}

void convertRgb565(Image* image, int firstLevel, int levelCount, unsigned char* out,
                   std::uint32_t size)
{
    convertLevels(image, firstLevel, levelCount, out, size, 2, write565);
}

void convertArgb4444(Image* image, int firstLevel, int levelCount, unsigned char* out,
                     std::uint32_t size)
{
    convertLevels(image, firstLevel, levelCount, out, size, 2, write4444);
}

void convertIntensity8(Image* image, int firstLevel, int levelCount, unsigned char* out,
                       std::uint32_t size)
{
    convertLevels(image, firstLevel, levelCount, out, size, 1, writeIntensity);
}
