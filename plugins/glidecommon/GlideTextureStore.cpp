/*
 * Keeps a grow-only table of textures placed one after another in texture memory, with a next-free
 * address that never lets a texture straddle the bank line. It also holds the mip-chain and LOD
 * arithmetic callers use to describe each texture.
 */
#include "GlideTextureStore.h"

#include <algorithm>

namespace {
constexpr int largestSide = 256;
constexpr int glide2LodOfLargest = 0;
} // namespace

MipChain mipChainFor(int width, int height, int imageLevels)
{
    int first = 0;
    // Skips levels until both sides fit: a 1024 x 1024 image gives first = 2, since 1024 >> 2 =
    // 256.
    while ((width >> first) > largestSide || (height >> first) > largestSide)
        ++first;
    return {first, imageLevels - first};
}

std::int32_t lodForSide(int side, const GlideTextureRules& rules)
{
    int log2 = 0;
    // Floor of log2: side 64 gives 6, which the Glide 2 numbering turns into 0 + (8 - 6) = 2.
    while ((1 << (log2 + 1)) <= side)
        ++log2;
    const int largestLog2 = 8;
    return rules.lodIsLog2 ? log2 : glide2LodOfLargest + (largestLog2 - log2);
}

std::uint32_t GlideTextureStore::placementFor(std::uint32_t size) const
{
    // Example: next 0x1F0000 and size 0x20000 would end at 0x210000, past the line, so the texture
    // starts at 0x200000 instead.
    if (nextTextureAddress < bankLine && nextTextureAddress + size > bankLine)
        return bankLine;
    return nextTextureAddress;
}

bool GlideTextureStore::fits(std::uint32_t size) const
{
    const std::uint32_t start = placementFor(size);
    // Checking start first and then comparing size against memoryEnd - start keeps the sum start +
    // size from wrapping.
    return textureCount < capacity && start <= memoryEnd && size <= memoryEnd - start;
}

void GlideTextureStore::add(int textureId, const GlideTextureDescription& description,
                            std::uint32_t start, std::uint32_t size)
{
    TextureEntry& e = entries[textureCount++];
    e.textureId = textureId;
    e.description = description;
    e.description.data = nullptr;
    e.start = start;
    const std::uint32_t a = rules.addressAlignment;
    // Rounds the advance up to the alignment: size 13 with alignment 8 moves the next free address
    // on by 16.
    nextTextureAddress = start + (size + a - 1) / a * a;
}

const TextureEntry* GlideTextureStore::find(int textureId) const
{
    for (int i = 0; i < textureCount; ++i)
        if (entries[i].textureId == textureId)
            return &entries[i];
    return nullptr;
}

void GlideTextureStore::refuse(int textureId)
{
    if (!wasRefused(textureId))
        refusedIds.push_back(textureId);
}

bool GlideTextureStore::wasRefused(int textureId) const
{
    return std::find(refusedIds.begin(), refusedIds.end(), textureId) != refusedIds.end();
}

// Textures already placed keep their memory: new ones go after them, never over them.
void GlideTextureStore::rewind(std::uint32_t minAddress, std::uint32_t maxAddress)
{
    if (textureCount == 0 || nextTextureAddress < minAddress)
        nextTextureAddress = minAddress;
    memoryEnd = maxAddress;
}
