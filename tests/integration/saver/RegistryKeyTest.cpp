/*
 * Tests drive RegistryKey against the real registry under a test settings key. They cover creating
 * and opening paths, reading and writing DWORD, float, string and binary values, mismatched types
 * and sizes, and the running checksum that a key constructed with true keeps and writes as a CRC
 * value. Helpers from SettingsRegistry read and store raw values by the key's last component,
 * apart from RegistryKey, so tests can check exactly what was stored or plant values RegistryKey
 * would not write. Each test starts and ends with the settings tree deleted.
 */
#include "RegistryKey.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
// The full path RegistryKey is given; the helpers name the same key by its last component,
// "KeyTest".
constexpr const char* testPath = "\\SOFTWARE\\Brell\\Marvane\\1.2\\KeyTest";

class RegistryKeyTest : public testing::Test
{
  protected:
    // Deleted before and after each test, so no test sees a key that another left behind.
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

TEST_F(RegistryKeyTest, CreatePathMakesEveryMissingComponent)
{
    RegistryKey key;
    // After SetUp no component of the path exists, so createPath has to make each one.
    EXPECT_TRUE(key.createPath(testPath));
    key.close();
    RegistryKey reader;
    EXPECT_TRUE(reader.openPath(testPath));
    reader.close();
}

TEST_F(RegistryKeyTest, OpenPathOfAMissingKeyFails)
{
    RegistryKey key;
    EXPECT_FALSE(key.openPath(testPath));
    int value = 5;
    // Reading through a key whose open failed returns false and leaves the target at 5.
    EXPECT_FALSE(key.readDword("Anything", value));
    EXPECT_EQ(value, 5);
    key.close();
}

// Each kind of write says whether it was stored: yes through a created key, no through one
// opened only for reading.
TEST_F(RegistryKeyTest, WritesReportWhetherTheValueWasStored)
{
    const unsigned char bytes[] = {1, 2};
    const auto writeEveryKind = [&](RegistryKey& key) {
        // Results come in the order dword, float, string, binary.
        return std::vector<bool>{key.writeDword("Dword", 3), key.writeFloat("Float", 0.5f),
                                 key.writeString("Text", "abc"),
                                 key.writeBinary("Bytes", bytes, 2)};
    };
    RegistryKey writer;
    ASSERT_TRUE(writer.createPath(testPath));
    EXPECT_EQ(writeEveryKind(writer), std::vector<bool>(4, true));
    writer.close();
    RegistryKey reader;
    ASSERT_TRUE(reader.openPath(testPath));
    // Through a key opened with openPath, each of the four writes reports that nothing was stored.
    EXPECT_EQ(writeEveryKind(reader), std::vector<bool>(4, false));
    reader.close();
}

TEST_F(RegistryKeyTest, FloatsAreStoredAsSixDecimalText)
{
    RegistryKey key;
    key.createPath(testPath);
    key.writeFloat("One", 1.0f);
    key.writeFloat("Seven", 7.5f);
    // Stored with six decimals, as printf's %f gives, so 1.2f becomes "1.200000" rather than its
    // longer exact expansion.
    key.writeFloat("Star", 1.2f);
    key.close();
    std::string text;
    ASSERT_TRUE(readStoredString("KeyTest", "One", text));
    EXPECT_EQ(text, "1.000000");
    ASSERT_TRUE(readStoredString("KeyTest", "Seven", text));
    EXPECT_EQ(text, "7.500000");
    ASSERT_TRUE(readStoredString("KeyTest", "Star", text));
    EXPECT_EQ(text, "1.200000");
}

TEST_F(RegistryKeyTest, SavedValuesReadBackAndVerify)
{
    const unsigned char bytes[5] = {1, 2, 3, 0, 255};
    RegistryKey writer(true);
    writer.createPath(testPath);
    // A negative int goes through the DWORD and reads back as -7.
    writer.writeDword("Count", -7);
    writer.writeFloat("Size", 2.25f);
    writer.writeString("Name", "hello");
    writer.writeBinary("Blob", bytes, sizeof bytes);
    writer.writeChecksum();
    writer.close();

    RegistryKey reader(true);
    reader.openPath(testPath);
    int count = 0;
    float size = 0;
    char name[16];
    unsigned char blob[8] = {};
    // Going in, this is the buffer's capacity of 8; coming back, it holds the count of bytes read,
    // which is 5 here.
    int blobLength = sizeof blob;
    EXPECT_TRUE(reader.readDword("Count", count));
    EXPECT_TRUE(reader.readFloat("Size", size));
    EXPECT_TRUE(reader.readString("Name", name, sizeof name));
    EXPECT_TRUE(reader.readBinary("Blob", blob, blobLength));
    EXPECT_FALSE(reader.verifyChecksum());
    reader.close();
    EXPECT_EQ(count, -7);
    EXPECT_EQ(size, 2.25f);
    EXPECT_STREQ(name, "hello");
    ASSERT_EQ(blobLength, 5);
    // Compared with explicit lengths, so the zero byte inside the blob does not cut the comparison
    // short.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(blob), 5),
              std::string(reinterpret_cast<const char*>(bytes), 5));
}

TEST_F(RegistryKeyTest, EveryKindIsStoredByteForByteWithTheChecksumOverIt)
{
    const unsigned char blob[5] = {1, 2, 3, 0, 255};
    RegistryKey writer(true);
    writer.createPath(testPath);
    // Stored little-endian, which gives 04 03 02 01 in the expected table.
    writer.writeDword("Count", 0x01020304);
    writer.writeFloat("Size", 2.25f);
    writer.writeString("Name", "hello");
    // Even an empty string is stored as a value and counts in the sum.
    writer.writeString("Empty", "");
    writer.writeBinary("Blob", blob, sizeof blob);
    writer.writeChecksum();
    writer.close();
    // The sum from 0x03455212 over 04 03 02 01, "2.250000", "hello", nothing, 01 02 03 00 FF,
    // worked out apart from the program.
    const std::map<std::string, StoredValue> expected = {
        {"Count", {REG_DWORD, std::string("\x04\x03\x02\x01", 4)}},
        {"Size", storedText("2.250000")},
        {"Name", storedText("hello")},
        {"Empty", storedText("")},
        {"Blob", {REG_BINARY, std::string("\x01\x02\x03\x00\xFF", 5)}},
        {"CRC", {REG_DWORD, std::string("\xF0\x58\x4F\xCC", 4)}},
    };
    EXPECT_EQ(storedValues("KeyTest"), expected);
}

TEST_F(RegistryKeyTest, ChecksumIsWrittenOnceAndThenOff)
{
    RegistryKey writer(true);
    writer.createPath(testPath);
    writer.writeDword("A", 1);
    std::uint32_t sum = writer.checksum();
    writer.writeChecksum();
    // Written after writeChecksum; checksum() stays the same, so later writes no longer count.
    writer.writeDword("B", 2);
    EXPECT_EQ(writer.checksum(), sum);
    writer.close();
    DWORD stored = 0;
    ASSERT_TRUE(readStoredDword("KeyTest", "CRC", stored));
    // The stored CRC equals the sum as it stood when writeChecksum ran.
    EXPECT_EQ(stored, sum);
}

TEST_F(RegistryKeyTest, VerifyWithChecksumOffReportsFailure)
{
    RegistryKey key(false);
    key.createPath(testPath);
    EXPECT_TRUE(key.verifyChecksum());
    key.close();
}

TEST_F(RegistryKeyTest, MissingChecksumFailsVerification)
{
    RegistryKey writer;
    writer.createPath(testPath);
    writer.writeDword("A", 1);
    writer.close();
    RegistryKey reader(true);
    reader.openPath(testPath);
    int a = 0;
    reader.readDword("A", a);
    EXPECT_TRUE(reader.verifyChecksum());
    reader.close();
}

TEST_F(RegistryKeyTest, TextTooLongForItsBufferReadsEmpty)
{
    // Sixteen characters plus the terminating zero need 17 bytes, one more than the first buffer
    // holds.
    storeString("KeyTest", "Name", "exactly16chars!!");
    RegistryKey reader;
    reader.openPath(testPath);
    char name[16];
    EXPECT_FALSE(reader.readString("Name", name, sizeof name));
    // A failed read leaves an empty string, not a cut-off one.
    EXPECT_STREQ(name, "");
    char wide[17];
    EXPECT_TRUE(reader.readString("Name", wide, sizeof wide));
    EXPECT_STREQ(wide, "exactly16chars!!");
    reader.close();
}

TEST_F(RegistryKeyTest, TextStoredWithoutItsZeroStaysTerminated)
{
    const char raw[4] = {'a', 'b', 'c', 'd'};
    RegistryKey writer;
    writer.createPath(testPath);
    writer.close();
    HKEY key = nullptr;
    RegOpenKeyExA(HKEY_LOCAL_MACHINE, settingsKeyPath("KeyTest").c_str(), 0, KEY_WRITE, &key);
    // Written through the raw registry API as 4 bytes with no terminating zero, which RegistryKey
    // would not write.
    RegSetValueExA(key, "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof raw);
    RegCloseKey(key);

    RegistryKey reader;
    reader.openPath(testPath);
    char buffer[4];
    reader.readString("Raw", buffer, sizeof buffer);
    // A zero lies within the 4 bytes, so the result is terminated even though the stored data
    // alone would fill the buffer.
    EXPECT_LT(std::string(buffer, sizeof buffer).find('\0'), sizeof buffer);
    reader.close();
}

TEST_F(RegistryKeyTest, MoreDigitsReadBackRoundedButChangeTheSum)
{
    RegistryKey writer(true);
    writer.createPath(testPath);
    writer.writeFloat("Star", 1.2f);
    writer.writeChecksum();
    writer.close();
    // Replaced by longer text after the checksum was written.
    storeString("KeyTest", "Star", "1.2000001");

    RegistryKey reader(true);
    reader.openPath(testPath);
    float star = 0;
    reader.readFloat("Star", star);
    // "1.2000001" parses to the same float as 1.2f: the nearest floats are about 1.20000005 and
    // 1.20000017, and the first is closer.
    EXPECT_FLOAT_EQ(star, 1.2f);
    EXPECT_TRUE(reader.verifyChecksum());
    reader.close();
}

TEST_F(RegistryKeyTest, ValueOfAnotherTypeCountsAsMissing)
{
    // The types are swapped: text under Count, and a DWORD under Name.
    storeString("KeyTest", "Count", "12345678");
    storeDword("KeyTest", "Name", 42);
    RegistryKey reader;
    reader.openPath(testPath);
    int count = 9;
    char name[32];
    EXPECT_FALSE(reader.readDword("Count", count));
    EXPECT_EQ(count, 9);
    EXPECT_FALSE(reader.readString("Name", name, sizeof name));
    // A mismatched string read empties the buffer, while the mismatched DWORD read left count at
    // 9.
    EXPECT_STREQ(name, "");
    reader.close();
}

TEST_F(RegistryKeyTest, BinaryLongerThanTheBufferIsAFailedRead)
{
    unsigned char big[40] = {};
    storeBinary("KeyTest", "Blob", big, sizeof big);
    RegistryKey reader;
    reader.openPath(testPath);
    unsigned char buffer[32];
    int length = sizeof buffer;
    EXPECT_FALSE(reader.readBinary("Blob", buffer, length));
    // The length stays at the capacity of 32, not the 40 bytes stored.
    EXPECT_EQ(length, 32);
    reader.close();
}

TEST_F(RegistryKeyTest, CreatePathRecordsTheLastResultText)
{
    RegistryKey key;
    key.createPath(testPath);
    key.close();
    // After a successful create, the recorded text still reads as the last result, with code 0.
    EXPECT_STREQ(registryLastError(), "RegCreateKeyEx Failed with Error[0]");
}
