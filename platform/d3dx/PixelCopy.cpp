/*
 * Copies a rectangle between locked surfaces that may have different pixel formats, scaling
 * bilinearly. For each destination pixel, tapFor finds the two nearest source columns and rows
 * with a weight. sample blends the four pixels through Argb, and the destination layout packs the
 * result.
 */
#include "PixelCopy.h"

#include <algorithm>
#include <cmath>

namespace {
struct Tap
{
    int first, second;
    float weight; // of second
};

// Where destination pixel i of count falls among sourceCount source pixels.
Tap tapFor(int i, int count, int sourceCount)
{
    const float at = (i + 0.5f) * sourceCount / count - 0.5f;
    const float clamped = std::clamp(at, 0.0f, static_cast<float>(sourceCount - 1));
    const int first = static_cast<int>(std::floor(clamped));
    return {first, std::min(first + 1, sourceCount - 1), clamped - first};
}

Argb readAt(const PixelBlock& block, int x, int y)
{
    // x and y are relative to the block's area.
    const unsigned char* row = block.bits + (block.area.top + y) * block.pitch;
    return block.layout->read(row + (block.area.left + x) * block.layout->bytesPerPixel());
}

int mix(int a, int b, float weight)
{
    // Rounds to nearest: from 0 to 255 at weight 0.25 gives 63.75, stored as 64.
    return static_cast<int>(a + (b - a) * weight + 0.5f);
}

Argb mix(Argb a, Argb b, float weight)
{
    return {mix(a.a, b.a, weight), mix(a.r, b.r, weight), mix(a.g, b.g, weight),
            mix(a.b, b.b, weight)};
}

Argb sample(const PixelBlock& source, Tap x, Tap y)
{
    // Blends across both rows first, then between the two rows.
    const Argb top =
        mix(readAt(source, x.first, y.first), readAt(source, x.second, y.first), x.weight);
    const Argb bottom =
        mix(readAt(source, x.first, y.second), readAt(source, x.second, y.second), x.weight);
    return mix(top, bottom, y.weight);
}
} // namespace

void copyPixels(const PixelBlock& source, const PixelBlock& destination)
{
    const int sourceWidth = source.area.right - source.area.left;
    const int sourceHeight = source.area.bottom - source.area.top;
    const int width = destination.area.right - destination.area.left;
    const int height = destination.area.bottom - destination.area.top;
    const int bytes = destination.layout->bytesPerPixel();
    for (int y = 0; y < height; ++y) {
        const Tap ty = tapFor(y, height, sourceHeight);
        unsigned char* row = destination.bits + (destination.area.top + y) * destination.pitch +
                             destination.area.left * bytes;
        for (int x = 0; x < width; ++x) {
            const Tap tx = tapFor(x, width, sourceWidth);
            destination.layout->write(sample(source, tx, ty), row + x * bytes);
        }
    }
}
