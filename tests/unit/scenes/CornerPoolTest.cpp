/*
 * Checks findCorner, which stores each Vec3 key with a sky point in cornerPool's fixed table and
 * returns pointers to the stored pair. The slot is the xor of the upper 16 bits of the three
 * coordinates modulo 40959, followed by linear probing that wraps from slot 40959 to 0. A key
 * already stored keeps its first sky point, and a new key in a full table gets null pointers.
 * While cornerPool.cleared is false, the next lookup empties the table first. The fixture resets
 * the pool before and after each test.
 */
#include "CornerPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
class CornerPoolTest : public testing::Test
{
  protected:
    void SetUp() override { resetCornerPool(); }
    void TearDown() override { resetCornerPool(); }
};

// A float whose upper 16 bits are the given ones and whose lower 16 are zero.
float withHighHalf(std::uint32_t half)
{
    std::uint32_t bits = half << 16;
    float value;
    // memcpy carries the bit pattern into a float unchanged.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::ptrdiff_t slotOf(const CornerRef& ref)
{
    // cube is the address of the entry's key, read here as the entry itself, so its distance from
    // the table start is the slot.
    return reinterpret_cast<CornerEntry*>(ref.cube) - cornerPool.entries;
}

bool sameVec3(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(CornerPoolTest, SameKeyReturnsTheSameEntryAndKeepsTheFirstSkyPoint)
{
    Vec3 key = {2500.0f, -1250.0f, 625.0f};
    Vec3 sky = {1.0f, 2.0f, 3.0f};
    Vec3 otherSky = {9.0f, 9.0f, 9.0f};
    CornerRef first = findCorner(&key, &sky);
    CornerRef second = findCorner(&key, &otherSky);
    ASSERT_NE(first.cube, nullptr);
    EXPECT_EQ(first.cube, second.cube);
    EXPECT_EQ(first.sky, second.sky);
    EXPECT_TRUE(sameVec3(*first.cube, key));
    EXPECT_TRUE(sameVec3(*first.sky, sky));
}

TEST_F(CornerPoolTest, KeysLandInTheSlotOfTheirHalvesXorModulo40959)
{
    // 1.0f, 2.0f, 3.0f have the upper halves 0x3F80, 0x4000, 0x4040 and lower halves 0: the xor
    // is 0x3FC0. -1.0f alone gives 0xBF80 = 49024, which is 8065 past 40959.
    struct SlotCase
    {
        Vec3 key;
        std::ptrdiff_t slot;
    };
    const SlotCase cases[] = {
        {{1.0f, 2.0f, 3.0f}, 0x3FC0}, {{-1.0f, 0.0f, 0.0f}, 8065}, {{0.0f, 0.0f, 2.5f}, 0x4020}};
    Vec3 sky = {0.0f, 0.0f, 1.0f};
    for (const SlotCase& c : cases)
        EXPECT_EQ(slotOf(findCorner(&c.key, &sky)), c.slot) << c.key.x << ", " << c.key.y;
}

TEST_F(CornerPoolTest, ProbeWrapsFromTheLastEntryToTheFirst)
{
    // Three keys whose halves xor to 0x9FFE = 40958, the highest slot a hash can give.
    const float a = -1.0f;                // 0xBF80
    const float b = withHighHalf(0x207E); // 0xBF80 ^ 0x207E = 0x9FFE
    const Vec3 keys[3] = {{a, b, 0.0f}, {b, a, 0.0f}, {0.0f, a, b}};
    Vec3 sky = {0.0f, 0.0f, 1.0f};
    // The first key takes its own slot, the second probes into the last slot and the third wraps
    // to slot 0.
    const std::ptrdiff_t slots[3] = {40958, 40959, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(slotOf(findCorner(&keys[i], &sky)), slots[i]) << "key " << i;
    // A repeat lookup walks the same wrap and finds the key at slot 0.
    EXPECT_EQ(slotOf(findCorner(&keys[2], &sky)), 0);
}

TEST_F(CornerPoolTest, CollidingKeysProbeToTheNextEntry)
{
    // Swapping two coordinates keeps the xor hash.
    Vec3 a = {1.0f, 2.0f, 3.0f};
    Vec3 b = {2.0f, 1.0f, 3.0f};
    Vec3 sky = {0.5f, 0.5f, 0.5f};
    CornerRef first = findCorner(&a, &sky);
    CornerRef second = findCorner(&b, &sky);
    EXPECT_NE(first.cube, second.cube);
    // b hashes like a, finds a's slot taken and takes the next one.
    EXPECT_EQ(reinterpret_cast<CornerEntry*>(second.cube),
              reinterpret_cast<CornerEntry*>(first.cube) + 1);
    EXPECT_EQ(findCorner(&b, &sky).cube, second.cube);
    EXPECT_EQ(findCorner(&a, &sky).cube, first.cube);
}

TEST_F(CornerPoolTest, NegativeZeroFindsTheEntryOfZero)
{
    Vec3 key = {0.0f, 2500.0f, 0.0f};
    Vec3 negative = {-0.0f, 2500.0f, -0.0f};
    Vec3 sky = {0.0f, 1.0f, 0.0f};
    EXPECT_EQ(findCorner(&key, &sky).cube, findCorner(&negative, &sky).cube);
}

TEST_F(CornerPoolTest, FullPoolAnswersNullForANewKeyInsteadOfProbingForever)
{
    // Each entry gets a distinct key (1, 1, i + 1), filling the table; z = 77 sits at slot 76.
    for (int i = 0; i < CornerPoolState::entryCount; ++i)
        cornerPool.entries[i] = {{1.0f, 1.0f, static_cast<float>(i + 1)}, {0.0f, 0.0f, 1.0f}};
    Vec3 stored = {1.0f, 1.0f, 77.0f};
    Vec3 fresh = {5.0f, 6.0f, 7.0f};
    Vec3 sky = {0.0f, 0.0f, 1.0f};
    CornerRef found = findCorner(&stored, &sky);
    EXPECT_EQ(found.cube, &cornerPool.entries[76].key);
    CornerRef missing = findCorner(&fresh, &sky);
    // The new key gets null for both pointers instead of looping.
    EXPECT_EQ(missing.cube, nullptr);
    EXPECT_EQ(missing.sky, nullptr);
}

TEST_F(CornerPoolTest, FirstUseEmptiesWhateverThePoolHeld)
{
    // (1, 2, 3) lands in slot 0x3FC0; left-over entries there and after it would move it.
    for (int i = 0x3FC0; i < 0x3FC0 + 4; ++i)
        cornerPool.entries[i] = {{9.0f, 9.0f, 9.0f}, {1.0f, 1.0f, 1.0f}};
    // With cleared false, the lookup empties the table, so (1, 2, 3) keeps slot 0x3FC0 and the
    // next slot reads as zero.
    cornerPool.cleared = false;
    Vec3 key = {1.0f, 2.0f, 3.0f};
    Vec3 sky = {0.0f, 0.0f, 1.0f};
    EXPECT_EQ(slotOf(findCorner(&key, &sky)), 0x3FC0);
    EXPECT_TRUE(sameVec3(cornerPool.entries[0x3FC1].key, {0.0f, 0.0f, 0.0f}));
}

TEST_F(CornerPoolTest, ResetEmptiesThePool)
{
    Vec3 key = {3.0f, 4.0f, 5.0f};
    Vec3 sky = {1.0f, 1.0f, 1.0f};
    Vec3 newSky = {2.0f, 2.0f, 2.0f};
    findCorner(&key, &sky);
    resetCornerPool();
    EXPECT_TRUE(sameVec3(*findCorner(&key, &newSky).sky, newSky));
}
