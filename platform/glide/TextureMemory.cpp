/*
 * Keeps texture memory as raw bytes that downloads are copied into, plus decoded RGBA copies of
 * the largest level of each source selected. setSource records a start and shape and drops the
 * cached pointer; decodedSource then finds a matching decoded copy or decodes a new one. Downloads
 * retire the decoded copies they overlap into a separate list instead of freeing them, and
 * releaseRetired frees that list, so a pointer already handed out stays alive until then.
 */
#include "TextureMemory.h"

#include <algorithm>
#include <cstring>

namespace {
// Textures decoded at once before the oldest are dropped: more than a scene selects.
constexpr size_t decodedLimit = 256;

int bytesPerTexel(int format)
{
    return format == TexelIntensity8 ? 1 : 2;
}

std::uint32_t largestLevelBytes(const TextureShape& shape)
{
    return static_cast<std::uint32_t>(shape.largeSide * shape.largeSide *
                                      bytesPerTexel(shape.format));
}

// A channel of `bits` bits widened to 0..255, rounded.
std::uint32_t widen(int value, int bits)
{
    const int top = (1 << bits) - 1;
    // Scales by 255/top, rounding halves up: 5-bit 31 gives (31·510+31)/62 = 255, and 16 gives
    // (8160+31)/62 = 132.
    return static_cast<std::uint32_t>((value * 255 * 2 + top) / (2 * top));
}

std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
{
    // Red goes in the lowest byte and alpha in the highest.
    return r | g << 8 | b << 16 | a << 24;
}

std::uint32_t decodeTexel(const unsigned char* at, int format)
{
    if (format == TexelIntensity8)
        return rgba(at[0], at[0], at[0], 255);
    // Sixteen-bit texels are little-endian; 565 keeps red in the top five bits, 4444 keeps alpha
    // in the top four.
    const int v = at[0] | at[1] << 8;
    if (format == TexelArgb4444)
        return rgba(widen(v >> 8 & 15, 4), widen(v >> 4 & 15, 4), widen(v & 15, 4),
                    widen(v >> 12 & 15, 4));
    return rgba(widen(v >> 11 & 31, 5), widen(v >> 5 & 63, 6), widen(v & 31, 5), 255);
}

bool sameSource(const DecodedTexture& d, std::uint32_t start, const TextureShape& shape)
{
    return d.start == start && d.shape.largeSide == shape.largeSide &&
           d.shape.format == shape.format;
}
} // namespace

std::uint32_t TextureMemory::bytesRequired(const TextureShape& shape)
{
    std::uint32_t total = 0;
    // Sides halve down to smallSide, and side > 0 ends the loop when smallSide is 0 or less; 8x8
    // down to 2x2 at two bytes a texel gives 128 + 32 + 8 = 168.
    for (int side = shape.largeSide; side >= shape.smallSide && side > 0; side /= 2)
        total += static_cast<std::uint32_t>(side * side * bytesPerTexel(shape.format));
    return total;
}

bool TextureMemory::download(std::uint32_t start, const TextureShape& shape, const void* data)
{
    if (!data || !fitsInMemory(start, shape))
        return false;
    const std::uint32_t length = bytesRequired(shape);
    retireOverlapping(start, length);
    std::memcpy(&bytes[start], data, length);
    return true;
}

// The whole chain, and the largest level the pixel loops read, lie inside the memory.
bool TextureMemory::fitsInMemory(std::uint32_t start, const TextureShape& shape)
{
    const std::uint32_t length = std::max(bytesRequired(shape), largestLevelBytes(shape));
    // Testing start first and then comparing against size - start keeps the check from overflowing
    // the way start + length could.
    return start <= size && length <= size - start;
}

// Texture sides are powers of two: the pixel loops wrap coordinates by masking them. A source
// reaching past the end of the memory is refused, so the texels decoded all lie inside it.
void TextureMemory::setSource(std::uint32_t start, const TextureShape& shape)
{
    sourceStart = start;
    source = shape;
    // side & (side - 1) is zero only for powers of two: 8 & 7 = 0, but 6 & 5 = 4.
    sourceSet = shape.largeSide > 0 && (shape.largeSide & (shape.largeSide - 1)) == 0 &&
                fitsInMemory(start, shape);
    current = nullptr;
}

const DecodedTexture* TextureMemory::decodedSource()
{
    // The cached pointer holds until setSource or a retirement clears it.
    if (!sourceSet || current)
        return current;
    for (const auto& d : decoded)
        if (sameSource(*d, sourceStart, source))
            return current = d.get();
    if (decoded.size() >= decodedLimit)
        retireOverlapping(0, size);
    auto made = std::make_unique<DecodedTexture>();
    made->start = sourceStart;
    made->shape = source;
    decode(made.get());
    decoded.push_back(std::move(made));
    return current = decoded.back().get();
}

void TextureMemory::decode(DecodedTexture* texture) const
{
    const int side = texture->shape.largeSide;
    const int bpp = bytesPerTexel(texture->shape.format);
    texture->texels.resize(static_cast<size_t>(side) * side);
    const unsigned char* at = &bytes[texture->start];
    for (int i = 0; i < side * side; ++i)
        texture->texels[i] = decodeTexel(at + i * bpp, texture->shape.format);
}

void TextureMemory::retireOverlapping(std::uint32_t start, std::uint32_t length)
{
    for (auto it = decoded.begin(); it != decoded.end();) {
        const DecodedTexture& d = **it;
        // Only the largest level is decoded, so only it counts toward overlap; the 64-bit sums
        // cannot wrap.
        const std::uint64_t end = static_cast<std::uint64_t>(d.start) + largestLevelBytes(d.shape);
        // Half-open ranges [start, start+length) and [d.start, end) overlap exactly when each
        // begins before the other ends.
        if (d.start < static_cast<std::uint64_t>(start) + length && start < end) {
            if (current == it->get())
                current = nullptr;
            // Moving the copy to retired keeps texels a caller may still hold alive until
            // releaseRetired.
            retired.push_back(std::move(*it));
            it = decoded.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureMemory::releaseRetired()
{
    retired.clear();
}
