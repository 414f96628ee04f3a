#pragma once
#include "GlideConstants.h"

#include <cstdint>
#include <memory>
#include <vector>

// A square mip chain from its largest side down to its smallest, levels stored one after the
// other, largest first, rows top first.
struct TextureShape
{
    int largeSide;
    int smallSide;
    int format;
};

// The largest level of a texture as 8-bit channels, r in the low byte, then g, b and a: what
// the pixel loops sample, so no texel is widened from its stored format per fragment.
struct DecodedTexture
{
    std::uint32_t start;
    TextureShape shape;
    std::vector<std::uint32_t> texels;
};

// The texture memory of the card's one texture unit and the texture chosen as source.
class TextureMemory
{
  public:
    static constexpr std::uint32_t size = 4u << 20;

    TextureMemory() : bytes(size, 0) {}

    static std::uint32_t bytesRequired(const TextureShape& shape);
    // False, and nothing written, when the chain would run past the end of the memory.
    bool download(std::uint32_t start, const TextureShape& shape, const void* data);
    // A source that does not lie inside the memory, or whose side is not a power of two, reads
    // as no texture.
    void setSource(std::uint32_t start, const TextureShape& shape);
    // The source as it is now; null without one. Drawing still queued keeps the texels it was
    // given: a later download only retires them, and releaseRetired frees them once that
    // drawing is done.
    const DecodedTexture* decodedSource();
    void releaseRetired();

  private:
    static bool fitsInMemory(std::uint32_t start, const TextureShape& shape);
    void decode(DecodedTexture* texture) const;
    void retireOverlapping(std::uint32_t start, std::uint32_t length);

    std::vector<unsigned char> bytes;
    std::uint32_t sourceStart = 0;
    TextureShape source = {};
    bool sourceSet = false;
    const DecodedTexture* current = nullptr;
    std::vector<std::unique_ptr<DecodedTexture>> decoded;
    std::vector<std::unique_ptr<DecodedTexture>> retired;
};
