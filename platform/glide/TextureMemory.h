#pragma once
#include "GlideConstants.h"

#include <cstdint>
#include <vector>

// A square mip chain from its largest side down to its smallest, levels stored one after the
// other, largest first, rows top first.
struct TextureShape
{
    int largeSide;
    int smallSide;
    int format;
};

struct Texel
{
    float r, g, b, a;
};

// The texture memory of the card's one texture unit, and sampling from the current texture.
class TextureMemory
{
  public:
    static constexpr std::uint32_t size = 4u << 20;

    TextureMemory() : bytes(size, 0) {}

    static std::uint32_t bytesRequired(const TextureShape& shape);
    // False, and nothing written, when the chain would run past the end of the memory.
    bool download(std::uint32_t start, const TextureShape& shape, const void* data);
    void setSource(std::uint32_t start, const TextureShape& shape);
    bool hasSource() const { return sourceSet; }
    // s and t in texture units, 256 across the texture; the largest level is sampled.
    Texel sample(float s, float t, bool bilinear, bool clamp) const;

  private:
    Texel fetch(int x, int y) const;

    std::vector<unsigned char> bytes;
    std::uint32_t sourceStart = 0;
    TextureShape source = {};
    bool sourceSet = false;
};
