#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// The texture description handed to Glide: 20 bytes, the same layout in both interfaces.
struct GlideTextureDescription
{
    std::int32_t smallLod;
    std::int32_t largeLod;
    std::int32_t aspectRatio;
    std::int32_t format;
    void* data;
};

struct TextureEntry
{
    int textureId;
    GlideTextureDescription description;
    std::uint32_t start;
};

// Where the two interfaces differ: LOD numbering, the square aspect, and how the next free
// address advances.
struct GlideTextureRules
{
    // Glide 3 counts LODs as log2 of the side, Glide 2 from 256 (0) down to 1 (8).
    bool lodIsLog2;
    std::int32_t squareAspect;
    std::uint32_t addressAlignment;
};

// The first mip level used (the largest no wider or taller than 256) and how many follow.
struct MipChain
{
    int firstLevel;
    int levelCount;
};

MipChain mipChainFor(int width, int height, int imageLevels);
std::int32_t lodForSide(int side, const GlideTextureRules& rules);

// Textures placed in the memory of texture unit 0, in creation order; the table only grows.
class GlideTextureStore
{
  public:
    static constexpr int capacity = 1024;
    // No texture crosses this line of texture memory.
    static constexpr std::uint32_t bankLine = 0x200000;

    explicit GlideTextureStore(const GlideTextureRules& rules)
        : rules(rules), entries(new TextureEntry[capacity])
    {
    }

    // Start address for a texture of this size: the next free address, or the bank line when
    // the texture would cross it.
    std::uint32_t placementFor(std::uint32_t size) const;
    // False when the table is full or the texture would end past the memory's end.
    bool fits(std::uint32_t size) const;
    // Stores the entry (data pointer cleared) and advances the next free address.
    void add(int textureId, const GlideTextureDescription& description, std::uint32_t start,
             std::uint32_t size);
    // The first entry with the id; null when there is none.
    const TextureEntry* find(int textureId) const;
    // A texture that could not be stored (no room, or an image the card cannot take): its id
    // is remembered, so that selecting it is not mistaken for an id never created.
    void refuse(int textureId);
    bool wasRefused(int textureId) const;
    // At open: the card's texture memory bounds. Textures already placed stay in the table and
    // in their memory.
    void rewind(std::uint32_t minAddress, std::uint32_t maxAddress);

    GlideTextureRules rules;
    std::uint32_t nextTextureAddress = 0;
    std::uint32_t memoryEnd = 0;
    std::unique_ptr<TextureEntry[]> entries;
    int textureCount = 0;
    std::vector<int> refusedIds;
};
