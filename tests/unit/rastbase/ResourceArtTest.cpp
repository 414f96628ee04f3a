// The pictures and tables compiled into the built saver program, read from marvane.scr itself.
#include "JpegDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <windows.h>

namespace {
// Resources are looked up under this language only; one stored under another language is not
// found, and resource() then returns empty Bytes.
constexpr WORD kLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); // 1033
// The custom resource type under which the pictures and tables are stored in the saver.
constexpr char kResourceType[] = "BINARYDATA";
// 672 floats of 4 bytes: three metrics for each of 224 character codes, 32 to 255.
constexpr int kMetricBytes = 2688;

// The picture tests decode only Baseline and Progressive entries; Targa and Metrics resources have
// tests of their own.
enum class Encoding
{
    Baseline,
    Progressive,
    Targa,
    Metrics
};

struct ArtEntry
{
    int id;
    Encoding encoding;
    int side;       // width and height of a picture
    int components; // of a picture
};

constexpr ArtEntry kArt[] = {
    {104, Encoding::Progressive, 256, 3}, {106, Encoding::Targa, 32, 1},
    {107, Encoding::Progressive, 256, 3}, {108, Encoding::Progressive, 256, 1},
    {200, Encoding::Progressive, 256, 1}, {201, Encoding::Progressive, 256, 1},
    {202, Encoding::Progressive, 256, 3}, {203, Encoding::Progressive, 256, 3},
    {313, Encoding::Baseline, 256, 1},    {314, Encoding::Metrics, 0, 0},
    {326, Encoding::Baseline, 256, 1},    {327, Encoding::Metrics, 0, 0},
    {328, Encoding::Progressive, 512, 3}, {329, Encoding::Progressive, 512, 3},
};

// The 256-square pictures the glow tests treat as round sprites centred in the picture.
constexpr int kGlowIds[] = {104, 107, 200, 201, 202, 203};

// Points into the module's resource memory, which the suite's TearDownTestSuite releases; it stays
// null with size 0 when the resource is not found.
struct Bytes
{
    const unsigned char* data = nullptr;
    int size = 0;
};

// The built saver next to this test program, loaded as data only.
HMODULE saverModule()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    folder.resize(folder.find_last_of("\\/") + 1);
    return LoadLibraryExA((folder + "marvane.scr").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

class ResourceArtTest : public testing::Test
{
  protected:
    // The module is loaded once for the whole suite and freed after the last test; the first
    // picture test asserts that it loaded.
    static void SetUpTestSuite() { saver = saverModule(); }
    static void TearDownTestSuite() { FreeLibrary(saver); }

    // Finds a numeric id through MAKEINTRESOURCEA under the one type and language above; size and
    // data stay empty when the lookup fails.
    static Bytes resource(int id)
    {
        Bytes bytes;
        HRSRC found = FindResourceExA(saver, kResourceType, MAKEINTRESOURCEA(id), kLanguage);
        if (found) {
            bytes.size = static_cast<int>(SizeofResource(saver, found));
            bytes.data =
                static_cast<const unsigned char*>(LockResource(LoadResource(saver, found)));
        }
        return bytes;
    }

    static HMODULE saver;
};

HMODULE ResourceArtTest::saver = nullptr;

// Reads the decoder's output as an 18-byte header followed by pixels. Width and height are
// little-endian at bytes 12 to 15, bits per pixel is at byte 16, and byte 2 is 3 for grey or 2 for
// colour. Pixels follow row by row, so in a 256-wide grey picture pixel (1, 2) is at 18 + 2 x 256
// + 1 = 531. The buffer is released with std::free.
struct Decoded
{
    std::unique_ptr<unsigned char, decltype(&std::free)> buffer{nullptr, &std::free};

    int width() const { return buffer.get()[12] | (buffer.get()[13] << 8); }
    int height() const { return buffer.get()[14] | (buffer.get()[15] << 8); }
    int bits() const { return buffer.get()[16]; }
    // 8 bits gives 1 component, 24 gives 3.
    int components() const { return bits() / 8; }
    const unsigned char* pixel(int x, int y) const
    {
        return buffer.get() + 18 + (static_cast<size_t>(y) * width() + x) * components();
    }
    // Brightest channel of a pixel.
    int level(int x, int y) const
    {
        int value = 0;
        for (int c = 0; c < components(); ++c) {
            value = std::max(value, static_cast<int>(pixel(x, y)[c]));
        }
        return value;
    }
};

Decoded decode(const Bytes& bytes)
{
    Decoded decoded;
    // Takes ownership of the decoder's buffer; a null result leaves buffer null, which every
    // caller asserts against.
    decoded.buffer.reset(decodeJpegMemory(bytes.data, bytes.size));
    return decoded;
}

// The first frame header tells the encoding: SOF0 baseline, SOF2 progressive.
int frameMarker(const Bytes& bytes)
{
    // i + 3 < size keeps both length bytes readable before they are used.
    for (int i = 2; i + 3 < bytes.size;) {
        if (bytes.data[i] != 0xFF) {
            return 0;
        }
        const int marker = bytes.data[i + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            return marker;
        }
        i += 2 + ((bytes.data[i + 2] << 8) | bytes.data[i + 3]);
    }
    return 0;
}

TEST_F(ResourceArtTest, SaverDescriptionIsStringOne)
{
    char text[64] = {};
    // LoadStringA returns the number of characters copied, so 0 means string 1 is absent.
    ASSERT_GT(LoadStringA(saver, 1, text, sizeof text), 0);
    EXPECT_STREQ("Marvane 1.2", text);
}

TEST_F(ResourceArtTest, EveryPictureDecodesWithItsSizeComponentsAndEncoding)
{
    ASSERT_NE(nullptr, saver);
    for (const ArtEntry& entry : kArt) {
        if (entry.encoding != Encoding::Baseline && entry.encoding != Encoding::Progressive) {
            continue;
        }
        SCOPED_TRACE(entry.id);
        const Bytes bytes = resource(entry.id);
        ASSERT_NE(nullptr, bytes.data);
        // A baseline frame header is 0xC0 and a progressive one 0xC2.
        EXPECT_EQ(entry.encoding == Encoding::Baseline ? 0xC0 : 0xC2, frameMarker(bytes));
        const Decoded decoded = decode(bytes);
        ASSERT_NE(nullptr, decoded.buffer);
        // Byte 2 of the header is 3 for a grey picture and 2 for a colour one.
        EXPECT_EQ(entry.components == 1 ? 3 : 2, decoded.buffer.get()[2]);
        EXPECT_EQ(entry.side, decoded.width());
        EXPECT_EQ(entry.side, decoded.height());
        EXPECT_EQ(8 * entry.components, decoded.bits());
        EXPECT_EQ(255, decoded.buffer.get()[17]);
    }
}

TEST_F(ResourceArtTest, CreditsPictureDecodesAsGreyTopRowFirst)
{
    const Decoded decoded = decode(resource(108));
    ASSERT_NE(nullptr, decoded.buffer);
    // Bytes 12 to 15 give 256 by 256 and byte 16 gives 8 bits, so the header describes a
    // 256-square grey picture.
    const unsigned char expected[18] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 8, 255};
    EXPECT_EQ(0, std::memcmp(expected, decoded.buffer.get(), sizeof expected));
    // 256 x 256 x 1 = 65536: a single byte per pixel.
    EXPECT_EQ(65536, decoded.width() * decoded.height() * decoded.components());
}

TEST_F(ResourceArtTest, CreditsTextIsWhiteInTheTopQuarterAndBlackBelow)
{
    const Decoded decoded = decode(resource(108));
    ASSERT_NE(nullptr, decoded.buffer);
    int brightestTop = 0;
    int brightestBelow = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Rows 0 to 63 are the top quarter of the 256 rows.
            int& brightest = y < 64 ? brightestTop : brightestBelow;
            brightest = std::max(brightest, decoded.level(x, y));
        }
    }
    EXPECT_GE(brightestTop, 240);
    EXPECT_LE(brightestBelow, 2);
}

// Blending adds the sprites: anything left near the edge would show the quad.
TEST_F(ResourceArtTest, GlowsAreBlackFromNineTenthsOfTheRadiusOutwards)
{
    for (int id : kGlowIds) {
        SCOPED_TRACE(id);
        const Decoded decoded = decode(resource(id));
        ASSERT_NE(nullptr, decoded.buffer);
        int brightestOutside = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Measured from the pixel grid's centre at 127.5. Everything at least 115.2 pixels
                // away counts, the corners included.
                if (std::hypot(x - 127.5, y - 127.5) >= 0.9 * 128.0) {
                    brightestOutside = std::max(brightestOutside, decoded.level(x, y));
                }
            }
        }
        EXPECT_EQ(0, brightestOutside);
        // The centre must still be bright, so an all-black picture would fail.
        EXPECT_GE(decoded.level(128, 128), 200);
    }
}

// The billboards mirror and transpose the texture; JPEG rounding allows a little difference.
TEST_F(ResourceArtTest, GlowsLookTheSameMirroredAndTransposed)
{
    constexpr int kTolerance = 6;
    for (int id : kGlowIds) {
        SCOPED_TRACE(id);
        const Decoded decoded = decode(resource(id));
        ASSERT_NE(nullptr, decoded.buffer);
        int worst = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const int here = decoded.level(x, y);
                // Each pixel is compared with its horizontal mirror, its vertical mirror and its
                // transpose, and the single worst difference over the picture is kept.
                worst = std::max(worst, std::abs(here - decoded.level(255 - x, y)));
                worst = std::max(worst, std::abs(here - decoded.level(x, 255 - y)));
                worst = std::max(worst, std::abs(here - decoded.level(y, x)));
            }
        }
        EXPECT_LE(worst, kTolerance);
    }
}

TEST_F(ResourceArtTest, TitlePicturesAreBlackAtTheirBorder)
{
    for (int id : {328, 329}) {
        SCOPED_TRACE(id);
        const Decoded decoded = decode(resource(id));
        ASSERT_NE(nullptr, decoded.buffer);
        int brightestBorder = 0;
        int brightest = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                brightest = std::max(brightest, decoded.level(x, y));
                // An 8-pixel frame around the 512-square picture.
                if (x < 8 || y < 8 || x >= 504 || y >= 504) {
                    brightestBorder = std::max(brightestBorder, decoded.level(x, y));
                }
            }
        }
        EXPECT_LE(brightestBorder, 2);
        EXPECT_GE(brightest, 240);
    }
}

TEST_F(ResourceArtTest, RampIsATarga2GreyPictureStoredBottomRowFirst)
{
    const Bytes bytes = resource(106);
    // 18 header bytes, 32 x 32 = 1024 grey pixels, then a 26-byte footer whose last 18 bytes are
    // the signature string with its closing zero.
    ASSERT_EQ(1068, bytes.size);
    const unsigned char header[18] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 32, 0, 8, 8};
    EXPECT_EQ(0, std::memcmp(header, bytes.data, sizeof header));
    EXPECT_EQ(0, std::memcmp("TRUEVISION-XFILE.", bytes.data + 1068 - 18, 18));
    // A vertical ramp: each stored row is one grey, brighter with every row.
    for (int row = 0; row < 32; ++row) {
        const unsigned char* stored = bytes.data + 18 + row * 32;
        EXPECT_EQ(std::string(32, static_cast<char>(stored[0])),
                  std::string(reinterpret_cast<const char*>(stored), 32));
        if (row > 0) {
            // stored[-32] is the first byte of the previous stored row.
            EXPECT_GT(stored[0], stored[-32]);
        }
    }
}

TEST_F(ResourceArtTest, FontMetricsFitTheirCells)
{
    for (int id : {314, 327}) {
        SCOPED_TRACE(id);
        const Bytes bytes = resource(id);
        ASSERT_EQ(kMetricBytes, bytes.size);
        // Entry n covers code n + 32 as three floats a, b and c. Copying out of the resource,
        // rather than casting its pointer, avoids unaligned float reads.
        float table[672];
        std::memcpy(table, bytes.data, sizeof table);
        for (int n = 0; n < 224; ++n) {
            const float a = table[3 * n];
            const float b = table[3 * n + 1];
            const float c = table[3 * n + 2];
            EXPECT_GE(a, 0.0f) << "code " << n + 32;
            EXPECT_GE(b, 0.0f) << "code " << n + 32;
            // A cell is 16 pixels wide; a + b + c + 1 is the advance the quad edge test uses.
            EXPECT_LE(a + b + c + 1.0f, 16.0f) << "code " << n + 32;
        }
        // Every printable ASCII character has ink, the space has none.
        EXPECT_EQ(0.0f, table[1]);
        for (int code = 33; code < 127; ++code) {
            EXPECT_GT(table[3 * (code - 32) + 1], 0.0f) << "code " << code;
        }
    }
}

// Glyph ink starts a pixels into its cell: nothing lies left of it or right of a + b.
TEST_F(ResourceArtTest, GlyphInkStaysWithinItsMetrics)
{
    constexpr int kNoise = 40; // JPEG ringing around sharp glyph edges
    for (int id : {313, 326}) {
        SCOPED_TRACE(id);
        const Decoded picture = decode(resource(id));
        const Bytes metrics = resource(id + 1);
        ASSERT_NE(nullptr, picture.buffer);
        ASSERT_EQ(kMetricBytes, metrics.size);
        float table[672];
        std::memcpy(table, metrics.data, sizeof table);
        for (int n = 0; n < 224; ++n) {
            // The picture holds 16 cells to a row, each 16 wide and 18 tall, so n = 17 has its
            // cell at (16, 18). The 224 codes fill 14 rows, 252 pixels.
            const int cellX = (n % 16) * 16;
            const int cellY = (n / 16) * 18;
            const int inkStart = static_cast<int>(table[3 * n]);
            // Both metrics are truncated to whole pixels, so the allowed span is one pixel wider
            // on the left and includes inkEnd itself.
            const int inkEnd = inkStart + static_cast<int>(table[3 * n + 1]);
            int strayInk = 0;
            for (int y = cellY; y < cellY + 18; ++y) {
                for (int x = cellX; x < cellX + 16; ++x) {
                    if (x < cellX + inkStart - 1 || x > cellX + inkEnd) {
                        strayInk = std::max(strayInk, picture.level(x, y));
                    }
                }
            }
            EXPECT_LE(strayInk, kNoise) << "code " << n + 32;
        }
    }
}
// A glyph quad's right and bottom edges sample, with linear filtering, the texel column at its
// advance and the row below its cell: both must be blank or the neighbour bleeds in.
TEST_F(ResourceArtTest, GlyphQuadEdgesSampleOnlyBlankTexels)
{
    constexpr int kNoise = 40;
    for (int id : {313, 326}) {
        SCOPED_TRACE(id);
        const Decoded picture = decode(resource(id));
        const Bytes metrics = resource(id + 1);
        ASSERT_NE(nullptr, picture.buffer);
        ASSERT_EQ(kMetricBytes, metrics.size);
        float table[672];
        std::memcpy(table, metrics.data, sizeof table);
        for (int n = 0; n < 224; ++n) {
            const int cellX = (n % 16) * 16;
            const int cellY = (n / 16) * 18;
            // Truncated: a = 1.5, b = 6.2 and c = 1 give 9.7 and so an advance of 9.
            const int advance =
                static_cast<int>(table[3 * n] + table[3 * n + 1] + table[3 * n + 2] + 1.0f);
            int edgeInk = 0;
            // Inclusive of cellY + 18, which reaches the first row of the cell below.
            for (int y = cellY; y <= cellY + 18; ++y) {
                edgeInk = std::max(edgeInk, picture.level(cellX + advance, y));
            }
            for (int x = cellX; x <= cellX + advance; ++x) {
                edgeInk = std::max(edgeInk, picture.level(x, cellY + 18));
            }
            EXPECT_LE(edgeInk, kNoise) << "code " << n + 32;
        }
    }
}
} // namespace
