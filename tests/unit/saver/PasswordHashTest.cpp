/*
 * Checks hashPassword against the MD5 test suite's strings. hexDigest hashes a string into a
 * zeroed buffer, passing the buffer's capacity in through length and reading back how many bytes
 * were written. It then spells each written byte as two lowercase hex digits. The tests expect 16
 * bytes and the standard digest for every string, and different digests for text that differs only
 * in case.
 */
#include "PasswordHash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
struct DigestCase
{
    const char* text;
    const char* md5;
};

// The MD5 test suite's own strings and digests.
const DigestCase digestCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string hexDigest(const char* text, int& length)
{
    unsigned char digest[passwordDigestCapacity] = {};
    length = passwordDigestCapacity;
    hashPassword(text, digest, &length);
    std::string hex;
    // Room for two hex digits plus the terminator snprintf always writes.
    char pair[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}
} // namespace

TEST(PasswordHash, GivesTheMd5DigestOfTheTextWithoutItsTerminator)
{
    for (const DigestCase& c : digestCases) {
        int length = 0;
        EXPECT_EQ(hexDigest(c.text, length), c.md5) << '"' << c.text << '"';
        EXPECT_EQ(length, 16) << '"' << c.text << '"';
    }
}

TEST(PasswordHash, CaseMattersToTheDigest)
{
    int length = 0;
    EXPECT_NE(hexDigest("Secret", length), hexDigest("secret", length));
}
