// Decoding JPEG pictures from memory: truncated and corrupt streams, the memory source, and
// the plain code where SSE2 code cannot run.
#include "JpegDecoder.h"
#include "BinaryResource.h"
#include "Image.h"
#include "JpegMemorySource.h"
#include "OlderProcessors.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
using Buffer = std::unique_ptr<unsigned char, decltype(&std::free)>;

// The decoded buffer is released with std::free when the Buffer goes out of scope, and a null
// result gives an empty Buffer.
Buffer decode(const std::vector<unsigned char>& bytes)
{
    return Buffer(decodeJpegMemory(bytes.data(), static_cast<int>(bytes.size())), &std::free);
}

// A missing resource gives an empty vector rather than null.
std::vector<unsigned char> resourceBytes(int id)
{
    int size = 0;
    const unsigned char* data = loadBinaryResource(id, &size);
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>();
}

// A decoding starts with an 18-byte header whose width is at bytes 12-13 and height at 14-15, low
// byte first, and whose bits per pixel is at byte 16. For 256 x 256 at 24 bits this gives 18 +
// 65536 x 3 = 196626.
size_t decodedSize(const unsigned char* buffer)
{
    const size_t width = buffer[12] | (buffer[13] << 8);
    const size_t height = buffer[14] | (buffer[15] << 8);
    return 18 + width * height * (buffer[16] / 8);
}

// The sizes are compared first, so memcmp only reads bytes that both buffers have.
bool sameDecoding(const Buffer& a, const Buffer& b)
{
    return decodedSize(a.get()) == decodedSize(b.get()) &&
           std::memcmp(a.get(), b.get(), decodedSize(a.get())) == 0;
}

// A missing id gives null without writing the size, and findBinaryResource also gives null for it
// while finding id 104.
TEST(JpegDecoderTest, MissingResourceGivesNullAndLeavesTheSizeAlone)
{
    int size = 1234;
    EXPECT_EQ(nullptr, loadBinaryResource(999, &size));
    EXPECT_EQ(1234, size);
    EXPECT_EQ(nullptr, findBinaryResource(999));
    EXPECT_NE(nullptr, findBinaryResource(104));
}

TEST(JpegDecoderTest, ColourPictureIsStoredBlueFirst)
{
    const Buffer decoded = decode(resourceBytes(328));
    ASSERT_NE(nullptr, decoded);
    ASSERT_EQ(24, decoded.get()[16]);
    // The Marvane title glows orange: over the whole picture there is more red than blue.
    long long blue = 0;
    long long red = 0;
    // Each pixel takes three bytes, blue at i and red at i + 2. The bound keeps the last whole
    // triple inside the buffer.
    for (size_t i = 18; i + 2 < decodedSize(decoded.get()); i += 3) {
        blue += decoded.get()[i];
        red += decoded.get()[i + 2];
    }
    EXPECT_GT(red, 2 * blue);
}

TEST(JpegDecoderTest, StreamWithoutEndMarkerDecodesLikeTheWholeStream)
{
    for (int id : {326, 104}) { // baseline and progressive
        SCOPED_TRACE(id);
        std::vector<unsigned char> bytes = resourceBytes(id);
        // A JPEG stream ends with the two-byte end marker FF D9, so dropping the last two bytes
        // removes exactly that marker.
        ASSERT_EQ(0xD9, bytes.back());
        const Buffer whole = decode(bytes);
        bytes.resize(bytes.size() - 2);
        const Buffer cut = decode(bytes);
        ASSERT_NE(nullptr, whole);
        ASSERT_NE(nullptr, cut);
        EXPECT_TRUE(sameDecoding(whole, cut));
    }
}

// Half of each stream is kept; the frame header near the start still gives the width of 256, and
// decoding must still succeed.
TEST(JpegDecoderTest, StreamCutInTheMiddleOfItsDataStillDecodes)
{
    for (int id : {326, 104}) {
        SCOPED_TRACE(id);
        std::vector<unsigned char> bytes = resourceBytes(id);
        bytes.resize(bytes.size() / 2);
        const Buffer cut = decode(bytes);
        ASSERT_NE(nullptr, cut);
        EXPECT_EQ(256, cut.get()[12] | (cut.get()[13] << 8));
    }
}

struct BrokenStream
{
    // The label is passed to SCOPED_TRACE to name the failing case.
    const char* what;
    std::vector<unsigned char> bytes;
};

// The two bytes after the FF C0 frame marker are the segment length, so i + 4 is the sample
// precision. Only the first such marker is changed.
std::vector<unsigned char> withFrameHeaderCorrupted()
{
    std::vector<unsigned char> bytes = resourceBytes(326);
    for (size_t i = 2; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 4] = 0xFF; // component precision 255 bits
            break;
        }
    }
    return bytes;
}

// From a third of the way into the stream, every seventh byte pair is overwritten with 0xFF
// followed by a marker code from C0 to CF chosen by i % 16.
std::vector<unsigned char> withScanGarbled()
{
    std::vector<unsigned char> bytes = resourceBytes(326);
    for (size_t i = bytes.size() / 3; i < bytes.size() - 2; i += 7) {
        bytes[i] = 0xFF;
        bytes[i + 1] = static_cast<unsigned char>(0xC0 + i % 16);
    }
    return bytes;
}

// An application marker that claims more bytes than the stream has: skipping it must stop at
// the end of the data.
std::vector<unsigned char> withOverlongMarker()
{
    // The length field FF F0 claims 65520 bytes, yet only eight bytes follow the marker.
    return {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 'E', 'x', 'i', 'f', 0, 0};
}

// This is a linear congruential generator with a fixed seed, so the same 4096 bytes come out on
// every run. Each byte takes bits 16 to 23 of the state.
std::vector<unsigned char> noise()
{
    std::vector<unsigned char> bytes(4096);
    unsigned state = 12345u;
    for (unsigned char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

// Each case must make decodeJpegMemory return null. The process has to survive the library's error
// for the test to report at all.
TEST(JpegDecoderTest, BrokenStreamsGiveNullWithoutEndingTheProgram)
{
    const BrokenStream cases[] = {
        {"not a JPEG", {'h', 'e', 'l', 'l', 'o'}},
        {"start marker only", {0xFF, 0xD8}},
        {"start and end marker only", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"noise", noise()},
        {"frame header corrupted", withFrameHeaderCorrupted()},
        {"markers strewn through the scan data", withScanGarbled()},
        {"marker longer than the stream", withOverlongMarker()},
    };
    for (const BrokenStream& broken : cases) {
        SCOPED_TRACE(broken.what);
        EXPECT_EQ(nullptr, decode(broken.bytes));
    }
}

// A picture of flat 8x8 blocks, encoded here at full quality without subsampling, so each
// decoded pixel lies within a few levels of the colour it was given.
struct BlockPicture
{
    int width;
    int height;
    int components;
    std::vector<std::vector<unsigned char>> blockColours; // as the encoder takes them: red first

    // The block index x / 8 + 3 * (y / 8) wraps around the colour list. With four colours, blocks
    // side by side differ by 1 and blocks one above the other differ by 3, so no two neighbours
    // share a colour.
    const std::vector<unsigned char>& colourAt(int x, int y) const
    {
        return blockColours[(x / 8 + 3 * (y / 8)) % blockColours.size()];
    }
};

// The picture is compressed into memory with libjpeg and returned as a vector. The
// library-allocated output is copied and then freed with std::free.
std::vector<unsigned char> encoded(const BlockPicture& picture)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = picture.width;
    info.image_height = picture.height;
    info.input_components = picture.components;
    info.in_color_space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // These factors must be set after jpeg_set_defaults, which would otherwise reset them to its
    // own subsampled defaults.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(picture.width) * picture.components);
    // One scanline is built and written per pass, and next_scanline advances with each
    // jpeg_write_scanlines call.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < picture.width; ++x) {
            const std::vector<unsigned char>& colour = picture.colourAt(x, info.next_scanline);
            std::copy(colour.begin(), colour.end(), row.begin() + x * picture.components);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Each pixel of the decoding against the colour of its block, stored blue first.
testing::AssertionResult pixelsNear(const unsigned char* decoded, const BlockPicture& picture,
                                    int tolerance)
{
    // Pixels start after the 18-byte header and run top row first, with no padding between rows.
    const unsigned char* pixel = decoded + 18;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x, pixel += picture.components) {
            const std::vector<unsigned char>& colour = picture.colourAt(x, y);
            for (int c = 0; c < picture.components; ++c) {
                // The decoder stores components in the reverse of the encoder's order, so byte c
                // is compared with colour[components - 1 - c]. A grey picture has a single
                // component, so the order does not matter there.
                const int expected = colour[picture.components - 1 - c];
                if (std::abs(pixel[c] - expected) > tolerance)
                    return testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") byte " << c << " is "
                           << int(pixel[c]) << ", expected " << expected;
            }
        }
    }
    return testing::AssertionSuccess();
}

struct HeaderCase
{
    const char* what;
    BlockPicture picture;
    // Targa's header: image kind 2 is true colour, 3 grey; sides little-endian; then the bits
    // per pixel and the descriptor.
    unsigned char header[18];
};

// Sides past 255 fill both bytes of each; blocks side by side or one above the other differ.
const HeaderCase headerCases[] = {
    {"colour",
     {264, 272, 3, {{240, 120, 16}, {16, 160, 200}, {128, 32, 160}, {224, 224, 176}}},
     {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x01, 0x10, 0x01, 24, imageTopFirst}},
    {"grey",
     {272, 264, 1, {{0}, {85}, {170}, {255}}},
     {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x01, 0x08, 0x01, 8, imageTopFirst}},
};

// The whole 18-byte header must match byte for byte, and each pixel must lie within 3 levels of
// its block colour.
TEST(JpegDecoderTest, EveryPixelFollowsItsHeaderTopRowFirstAndBlueFirst)
{
    for (const HeaderCase& c : headerCases) {
        SCOPED_TRACE(c.what);
        const Buffer decoded = decode(encoded(c.picture));
        ASSERT_NE(nullptr, decoded);
        EXPECT_EQ(std::vector<unsigned char>(decoded.get(), decoded.get() + 18),
                  std::vector<unsigned char>(c.header, c.header + 18));
        EXPECT_TRUE(pixelsNear(decoded.get(), c.picture, 3));
    }
}

// Memory the process has committed for itself: the heap's, wherever it grows.
size_t committedPrivateBytes()
{
    // Starting at address zero, each VirtualQuery describes one region, and the next query begins
    // at that region's end. The walk stops once VirtualQuery no longer fills the structure, and
    // only committed private regions are summed.
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    }
    return total;
}

// The library's decompressor holds a few kilobytes of its own from its creation to its end:
// hundreds of decodings later the process holds what it did after the first, give or take a
// few pages of the heap.
TEST(JpegDecoderTest, DecodingGivesBackWhatTheLibraryTook)
{
    const std::vector<unsigned char> picture = resourceBytes(326);
    // One decoding runs before the baseline, so any one-time allocations are already counted in
    // it.
    ASSERT_NE(nullptr, decode(picture));
    const size_t before = committedPrivateBytes();
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(nullptr, decode(picture));
    // Growth over 256 further decodings must stay under 64 KiB.
    EXPECT_LT(committedPrivateBytes(), before + 64 * 1024);
}

// A null pointer and a zero size are each refused with null.
TEST(JpegDecoderTest, NullOrEmptyDataGivesNull)
{
    const unsigned char byte = 0xFF;
    EXPECT_EQ(nullptr, decodeJpegMemory(nullptr, 100));
    EXPECT_EQ(nullptr, decodeJpegMemory(&byte, 0));
}

// What jpeg_decoding.exe decoded, and whether libjpeg-turbo's SIMD code did the inverse DCT.
struct ProcessDecoding
{
    // These are the bytes of the child's decoding with its trailing flag byte removed.
    std::vector<unsigned char> pixels;
    bool simdCode = false;
};

// The library chooses its code once for the process: each processor is decoded for in a
// process of its own.
ProcessDecoding decodeInProcess(int id, const char* processor)
{
    // Any earlier output file is deleted before the run so a stale one cannot be read. An
    // unfinished run, a nonzero exit code or an empty file all give an empty result, which the
    // caller's assertions then reject.
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    const std::string file = std::string(temp) + "marvane-decoded.bin";
    DeleteFileA(file.c_str());
    const std::string command = "\"" + builtProgram("jpeg_decoding.exe") + "\" " +
                                std::to_string(id) + " \"" + file + "\" " + processor;
    ProcessDecoding decoding;
    const ProgramResult result = runProgram(command);
    std::ifstream in(file, std::ios::binary);
    decoding.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    DeleteFileA(file.c_str());
    if (!result.finished || result.exitCode != 0 || decoding.pixels.empty())
        return {};
    // The child appends one byte after the decoding, and 1 means the SIMD code was used.
    decoding.simdCode = decoding.pixels.back() == 1;
    decoding.pixels.pop_back();
    return decoding;
}

TEST(JpegDecoderTest, WhereSse2CannotRunThePlainCodeDecodesTheSamePixels)
{
    for (int id : {326, 328}) { // grey and baseline, colour and progressive
        SCOPED_TRACE(id);
        // An empty setting runs the child on this processor unchanged, and its output must match a
        // decoding done in this process.
        const ProcessDecoding simd = decodeInProcess(id, "");
        const Buffer here = decode(resourceBytes(id));
        ASSERT_NE(nullptr, here);
        EXPECT_TRUE(simd.pixels ==
                    std::vector<unsigned char>(here.get(), here.get() + decodedSize(here.get())));
        EXPECT_TRUE(simd.simdCode) << "this processor runs SSE2";
        for (const OlderProcessor& older : olderProcessors) {
            SCOPED_TRACE(older.name);
            // Each older-processor setting must make the child report the plain code and still
            // produce the same bytes as the SIMD run.
            const ProcessDecoding plain = decodeInProcess(id, older.setting);
            ASSERT_FALSE(plain.pixels.empty());
            EXPECT_FALSE(plain.simdCode);
            EXPECT_TRUE(plain.pixels == simd.pixels);
        }
    }
}

// Each test gets a decompressor whose source is the memory source over data, with init_source
// already called, as the library does before its first read. TearDown destroys the decompressor.
class MemorySourceTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        setMemorySource(&info, data, sizeof data);
        info.src->init_source(&info);
    }
    void TearDown() override { jpeg_destroy_decompress(&info); }

    // The data is the two-byte start marker followed by eight arbitrary bytes.
    const unsigned char data[10] = {0xFF, 0xD8, 1, 2, 3, 4, 5, 6, 7, 8};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
};

TEST_F(MemorySourceTest, FirstFillHandsOverTheWholeData)
{
    ASSERT_TRUE(info.src->fill_input_buffer(&info));
    EXPECT_EQ(data, info.src->next_input_byte);
    EXPECT_EQ(sizeof data, info.src->bytes_in_buffer);
}

// Once the data is used up, each further fill supplies a two-byte end marker FF D9 instead of
// failing.
TEST_F(MemorySourceTest, LaterFillsHandOverAnEndMarker)
{
    info.src->fill_input_buffer(&info);
    ASSERT_TRUE(info.src->fill_input_buffer(&info));
    ASSERT_EQ(2u, info.src->bytes_in_buffer);
    EXPECT_EQ(0xFF, info.src->next_input_byte[0]);
    EXPECT_EQ(0xD9, info.src->next_input_byte[1]);
}

// Skipping 4 of the 10 bytes moves the pointer 4 on and leaves 6.
TEST_F(MemorySourceTest, SkipWithinTheDataMovesOn)
{
    info.src->fill_input_buffer(&info);
    info.src->skip_input_data(&info, 4);
    EXPECT_EQ(data + 4, info.src->next_input_byte);
    EXPECT_EQ(6u, info.src->bytes_in_buffer);
}

// A skip of 1000 is clamped to the 10 bytes there are, leaving the pointer at the end with nothing
// left.
TEST_F(MemorySourceTest, SkipPastTheEndStopsAtTheEnd)
{
    info.src->fill_input_buffer(&info);
    info.src->skip_input_data(&info, 1000);
    EXPECT_EQ(data + sizeof data, info.src->next_input_byte);
    EXPECT_EQ(0u, info.src->bytes_in_buffer);
}
} // namespace
