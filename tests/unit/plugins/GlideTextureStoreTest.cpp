// The Glide texture store: mip chains, LOD numbering, placement in texture memory, the table.
#include "GlideTextureStore.h"

#include <gtest/gtest.h>

namespace {
// The two rule sets the tests switch between: with glide3 LODs count up and next addresses round
// up to 16 bytes, with glide2 LODs count down and addresses are not rounded.
constexpr GlideTextureRules glide3 = {true, 0, 16};
constexpr GlideTextureRules glide2 = {false, 3, 1};
constexpr std::uint32_t fourMegabytes = 4u << 20;

// A description with large in its first two fields and no texel data; largeLod reads back as large
// below.
GlideTextureDescription described(std::int32_t large)
{
    return {large, large, 0, 0x0A, nullptr};
}

struct ChainCase
{
    int width, height, levels;
    MipChain expected;
};

// The chain starts at the first level whose sides are both at most 256 and keeps at most 9 levels:
// 1024 x 1024 with 11 levels skips 1024 and 512, starting at 2 with 9 left; 256 x 512 skips only
// its first level; 16 x 16 keeps all 5.
const ChainCase kChains[] = {
    {256, 256, 9, {0, 9}}, {512, 512, 10, {1, 9}}, {1024, 1024, 11, {2, 9}},
    {16, 16, 5, {0, 5}},   {256, 512, 10, {1, 9}},
};

TEST(GlideTextureStoreTest, MipChainStartsAtTheFirstLevelNoLargerThan256)
{
    for (const ChainCase& c : kChains) {
        const MipChain chain = mipChainFor(c.width, c.height, c.levels);
        EXPECT_EQ(chain.firstLevel, c.expected.firstLevel) << c.width << " x " << c.height;
        EXPECT_EQ(chain.levelCount, c.expected.levelCount) << c.width << " x " << c.height;
    }
}

TEST(GlideTextureStoreTest, LodsCountUpInGlide3AndDownInGlide2)
{
    // A side of 256 is LOD 8 under glide3 and LOD 0 under glide2; each halving moves one step,
    // down to side 1.
    const int sides[] = {256, 128, 64, 32, 16, 8, 4, 2, 1};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lodForSide(sides[i], glide3), 8 - i) << sides[i];
        EXPECT_EQ(lodForSide(sides[i], glide2), i) << sides[i];
    }
}

TEST(GlideTextureStoreTest, TextureCrossingTheTwoMegabyteLineStartsOnIt)
{
    GlideTextureStore store(glide3);
    store.rewind(0, fourMegabytes);
    // With 4096 bytes left below the line, an 8192-byte texture would cross it and is moved up
    // onto it, a 4096-byte one ends exactly on it and stays, and one starting past the line stays
    // where it is.
    store.nextTextureAddress = GlideTextureStore::bankLine - 4096;
    EXPECT_EQ(store.placementFor(8192), GlideTextureStore::bankLine);
    EXPECT_EQ(store.placementFor(4096), GlideTextureStore::bankLine - 4096);
    store.nextTextureAddress = GlideTextureStore::bankLine + 16;
    EXPECT_EQ(store.placementFor(8192), GlideTextureStore::bankLine + 16);
}

TEST(GlideTextureStoreTest, NextAddressAdvancesBySixteenByteStepsInGlide3Only)
{
    GlideTextureStore three(glide3);
    GlideTextureStore two(glide2);
    three.rewind(0, fourMegabytes);
    two.rewind(0, fourMegabytes);
    // After 1000 bytes placed at 0, glide3 moves on to 1008, the next multiple of 16, while glide2
    // moves on to exactly 1000.
    three.add(1, described(5), three.placementFor(1000), 1000);
    two.add(1, described(3), two.placementFor(1000), 1000);
    EXPECT_EQ(three.nextTextureAddress, 1008u);
    EXPECT_EQ(two.nextTextureAddress, 1000u);
}

TEST(GlideTextureStoreTest, StoredEntryKeepsNoTexelPointer)
{
    GlideTextureStore store(glide3);
    store.rewind(256, fourMegabytes);
    unsigned char texels[8] = {};
    GlideTextureDescription d = described(1);
    d.data = texels;
    // The texture goes at 256, the lowest address given to rewind; the stored description has its
    // data pointer cleared while fields such as largeLod are kept.
    store.add(42, d, store.placementFor(8), 8);
    const TextureEntry* entry = store.find(42);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->start, 256u);
    EXPECT_EQ(entry->description.data, nullptr);
    EXPECT_EQ(entry->description.largeLod, 1);
}

TEST(GlideTextureStoreTest, IdCreatedTwiceFindsTheFirstTexture)
{
    GlideTextureStore store(glide2);
    store.rewind(0, fourMegabytes);
    store.add(7, described(2), store.placementFor(100), 100);
    // The second add of id 7 would start at 100, yet find still returns the entry at 0.
    store.add(7, described(4), store.placementFor(100), 100);
    ASSERT_NE(store.find(7), nullptr);
    EXPECT_EQ(store.find(7)->start, 0u);
    EXPECT_EQ(store.find(8), nullptr);
}

TEST(GlideTextureStoreTest, FullTableOrFullMemoryTakesNoMoreTextures)
{
    GlideTextureStore store(glide2);
    store.rewind(0, fourMegabytes);
    // From address 0, a texture exactly bankLine long ends on the line and fits.
    EXPECT_TRUE(store.fits(GlideTextureStore::bankLine));
    // Moved to the two-megabyte line, it would run past the end.
    EXPECT_FALSE(store.fits(GlideTextureStore::bankLine + 1));
    // All capacity entries of two bytes each use little memory, yet fits then refuses two more
    // bytes: a full table is enough.
    for (int i = 0; i < GlideTextureStore::capacity; ++i)
        store.add(i, described(8), store.placementFor(2), 2);
    EXPECT_FALSE(store.fits(2));
}

TEST(GlideTextureStoreTest, RefusedIdIsKnownAsRefusedButNotFound)
{
    GlideTextureStore store(glide3);
    store.rewind(0, fourMegabytes);
    // Refusing the same id twice records it once, as the size check shows.
    store.refuse(5);
    store.refuse(5);
    EXPECT_TRUE(store.wasRefused(5));
    EXPECT_FALSE(store.wasRefused(6));
    EXPECT_EQ(store.find(5), nullptr);
    EXPECT_EQ(store.refusedIds.size(), 1u);
}

TEST(GlideTextureStoreTest, TextureThatWouldEndPastTheMemoryDoesNotFit)
{
    GlideTextureStore store(glide3);
    store.rewind(0, fourMegabytes);
    // A texture fits when it ends at or before the end of memory: 100 bytes from 4 MB - 100 end
    // exactly at 4 MB, 101 would end one byte past it.
    store.nextTextureAddress = fourMegabytes - 100;
    EXPECT_TRUE(store.fits(100));
    EXPECT_FALSE(store.fits(101));
}

TEST(GlideTextureStoreTest, EmptyStoreStartsAtTheLowestAddress)
{
    GlideTextureStore store(glide3);
    store.nextTextureAddress = 4096;
    // Rewinding an empty store drops the earlier 4096 and starts at the lowest address given.
    store.rewind(256, fourMegabytes);
    EXPECT_EQ(store.nextTextureAddress, 256u);
}

// A texture made before the card was opened again must not be overwritten by one made after.
TEST(GlideTextureStoreTest, ReopeningKeepsPlacedTexturesAndTheirMemory)
{
    GlideTextureStore store(glide3);
    store.rewind(0, fourMegabytes);
    store.add(3, described(2), 0, 64);
    // The store still holds the 64-byte texture at 0, so rewinding continues after it at 64
    // instead of returning to 0.
    store.rewind(0, fourMegabytes);
    EXPECT_EQ(store.nextTextureAddress, 64u);
    ASSERT_NE(store.find(3), nullptr);
    EXPECT_EQ(store.find(3)->start, 0u);
}
} // namespace
