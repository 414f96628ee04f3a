/*
 * Checks RegistryKey's running checksum. A key starts at the seed whether it is built with the
 * checksum on or by default. Feeding bytes moves the sum in a way that depends on their order. A
 * key built with the checksum off ignores whatever it is fed.
 */
#include "RegistryKey.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
std::uint32_t checksumOf(const char* text)
{
    RegistryKey key(true);
    // feed takes an explicit count, so the terminator is never fed.
    key.feed(text, static_cast<int>(std::strlen(text)));
    return key.checksum();
}
} // namespace

TEST(RegistryChecksum, StartsFromTheSeed)
{
    EXPECT_EQ(RegistryKey(true).checksum(), 0x03455212u);
    EXPECT_EQ(RegistryKey().checksum(), 0x03455212u);
}

TEST(RegistryChecksum, FeedingAbcGivesTheWorkedValue)
{
    EXPECT_EQ(checksumOf("abc"), 0x0068AA08u);
}

TEST(RegistryChecksum, OrderOfBytesChangesTheSum)
{
    EXPECT_NE(checksumOf("abc"), checksumOf("cba"));
    EXPECT_NE(checksumOf("1.200000"
                         "7.500000"),
              checksumOf("7.500000"
                         "1.200000"));
}

TEST(RegistryChecksum, NothingIsFedWhileTheChecksumIsOff)
{
    RegistryKey key(false);
    key.feed("abc", 3);
    EXPECT_EQ(key.checksum(), 0x03455212u);
}
