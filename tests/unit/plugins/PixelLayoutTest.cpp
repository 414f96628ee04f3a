// Our utility layer's pixel formats, conversions, scaling and error texts, on memory alone.
#include "PixelLayout.h"
#include "D3dx.h"
#include "PixelCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
PixelLayout layoutOf(D3DX_SURFACEFORMAT format)
{
    // The conversion's result is checked here, so a format D3DXMakeDDPixelFormat rejects fails in
    // whichever test asked for it.
    DDPIXELFORMAT pixelFormat = {};
    EXPECT_EQ(S_OK, D3DXMakeDDPixelFormat(format, &pixelFormat));
    return PixelLayout(pixelFormat);
}

// Passes when each of a, r, g and b is within the given distance of its expected value; the
// default 0 asks for an exact match.
testing::AssertionResult nearArgb(Argb actual, Argb expected, int within = 0)
{
    if (std::abs(actual.a - expected.a) <= within && std::abs(actual.r - expected.r) <= within &&
        std::abs(actual.g - expected.g) <= within && std::abs(actual.b - expected.b) <= within)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.a << ", " << actual.r << ", " << actual.g << ", " << actual.b
           << "), expected (" << expected.a << ", " << expected.r << ", " << expected.g << ", "
           << expected.b << ")";
}

struct RoundTripCase
{
    D3DX_SURFACEFORMAT format;
    int bytes;
    Argb written;
    Argb read;
};

// Written values are ones each format holds exactly, 0 and 255 in the narrow channels and equal
// greys for L8, so reading back must give them unchanged.
const RoundTripCase roundTrips[] = {
    {D3DX_SF_R8G8B8, 3, {255, 10, 20, 30}, {255, 10, 20, 30}},
    {D3DX_SF_A8R8G8B8, 4, {128, 10, 20, 30}, {128, 10, 20, 30}},
    {D3DX_SF_R5G6B5, 2, {255, 255, 255, 255}, {255, 255, 255, 255}},
    {D3DX_SF_R5G6B5, 2, {255, 0, 0, 0}, {255, 0, 0, 0}},
    {D3DX_SF_A1R5G5B5, 2, {0, 255, 0, 255}, {0, 255, 0, 255}},
    {D3DX_SF_A4R4G4B4, 2, {255, 0, 255, 0}, {255, 0, 255, 0}},
    {D3DX_SF_L8, 1, {255, 90, 90, 90}, {255, 90, 90, 90}},
    {D3DX_SF_R3G3B2, 1, {255, 255, 0, 255}, {255, 255, 0, 255}},
};

TEST(PixelLayoutTest, FormatsKeepFullScaleAndExactValuesTheyCanHold)
{
    for (const RoundTripCase& c : roundTrips) {
        const PixelLayout layout = layoutOf(c.format);
        ASSERT_TRUE(layout.usable()) << "format " << c.format;
        EXPECT_EQ(c.bytes, layout.bytesPerPixel()) << "format " << c.format;
        // Four bytes hold the widest format, A8R8G8B8; the ASSERT above ends the test before an
        // unusable layout is written through.
        unsigned char pixel[4] = {};
        layout.write(c.written, pixel);
        EXPECT_TRUE(nearArgb(layout.read(pixel), c.read)) << "format " << c.format;
    }
}

TEST(PixelLayoutTest, R8G8B8IsBlueGreenRedInMemory)
{
    unsigned char pixel[3] = {};
    layoutOf(D3DX_SF_R8G8B8).write({255, 1, 2, 3}, pixel);
    // Blue takes the lowest address, matching the 0x0000FF blue mask in the format table below.
    EXPECT_EQ(3, pixel[0]);
    EXPECT_EQ(2, pixel[1]);
    EXPECT_EQ(1, pixel[2]);
}

// Between the ends a narrow channel widens to the nearest 8-bit value: 16 of 31 is 132, not
// 131; 32 of 63 is 130; 5 of 31 is 41.
TEST(PixelLayoutTest, R5G6B5KeepsTheTopBitsAndWidensMidValuesToTheNearest)
{
    const PixelLayout layout = layoutOf(D3DX_SF_R5G6B5);
    unsigned char pixel[2] = {};
    // 132 keeps its top 5 bits, 16; 130 its top 6, 32; 40 its top 5, 5. Packed that is 0x8405,
    // stored low byte first as 0x05 then 0x84.
    layout.write({255, 132, 130, 40}, pixel);
    // 16 << 11 | 32 << 5 | 5
    EXPECT_EQ(0x05, pixel[0]);
    EXPECT_EQ(0x84, pixel[1]);
    EXPECT_TRUE(nearArgb(layout.read(pixel), {255, 132, 130, 41}));
}

struct GreyCase
{
    Argb colour;
    int grey;
};

// 77, 150 and 29 parts in 256 of red, green and blue.
const GreyCase greyCases[] = {
    {{255, 255, 0, 0}, 76},
    {{255, 0, 255, 0}, 149},
    {{255, 0, 0, 255}, 28},
    {{255, 90, 90, 90}, 90},
};

TEST(PixelLayoutTest, LuminanceWeighsRedGreenAndBlueAsTheEyeSeesThem)
{
    const PixelLayout layout = layoutOf(D3DX_SF_L8);
    // The weights add up to 256, so equal channels keep their value and 90 stays 90; a full single
    // channel is truncated, 255 * 77 / 256 = 76.7 giving 76, and likewise 149 and 28.
    for (const GreyCase& c : greyCases) {
        unsigned char pixel = 0;
        layout.write(c.colour, &pixel);
        EXPECT_EQ(c.grey, pixel) << c.colour.r << ", " << c.colour.g << ", " << c.colour.b;
    }
}

struct FormatCase
{
    D3DX_SURFACEFORMAT format;
    DWORD flags;
    DWORD bits;
    DWORD red, green, blue, alpha;
};

// Each format as its name spells it, highest channel first.
const FormatCase formatCases[] = {
    {D3DX_SF_R8G8B8, DDPF_RGB, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {D3DX_SF_A8R8G8B8, DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
    {D3DX_SF_R5G6B5, DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0},
    {D3DX_SF_R5G5B5, DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, 0},
    {D3DX_SF_A1R5G5B5, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
    {D3DX_SF_X4R4G4B4, DDPF_RGB, 16, 0x0F00, 0x00F0, 0x000F, 0},
    {D3DX_SF_A4R4G4B4, DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000},
    {D3DX_SF_L8, DDPF_LUMINANCE, 8, 0xFF, 0, 0, 0},
    {D3DX_SF_R3G3B2, DDPF_RGB, 8, 0xE0, 0x1C, 0x03, 0},
};

TEST(PixelLayoutTest, EveryFormatGivesDirectDrawItsBitsAndMasks)
{
    for (const FormatCase& c : formatCases) {
        DDPIXELFORMAT pixelFormat = {};
        ASSERT_EQ(S_OK, D3DXMakeDDPixelFormat(c.format, &pixelFormat)) << "format " << c.format;
        // dwSize must be set to the structure's size as well as the masks.
        EXPECT_EQ(sizeof pixelFormat, pixelFormat.dwSize) << "format " << c.format;
        EXPECT_EQ(c.flags, pixelFormat.dwFlags) << "format " << c.format;
        EXPECT_EQ(c.bits, pixelFormat.dwRGBBitCount) << "format " << c.format;
        EXPECT_EQ(c.red, pixelFormat.dwRBitMask) << "format " << c.format;
        EXPECT_EQ(c.green, pixelFormat.dwGBitMask) << "format " << c.format;
        EXPECT_EQ(c.blue, pixelFormat.dwBBitMask) << "format " << c.format;
        EXPECT_EQ(c.alpha, pixelFormat.dwRGBAlphaBitMask) << "format " << c.format;
    }
}

struct UnusableCase
{
    const char* what;
    DWORD flags;
    DWORD bits;
    DWORD red, green, blue, alpha;
};

// Formats the 8-bit-a-channel conversion cannot carry.
const UnusableCase unusableCases[] = {
    {"alpha only", DDPF_ALPHAPIXELS, 8, 0, 0, 0, 0xFF},
    {"ten bits of red", DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0x3FF00000, 0x000FFC00, 0x000003FF,
     0xC0000000},
    {"no bits", DDPF_RGB, 0, 0xFF, 0, 0, 0},
    {"eight bytes", DDPF_RGB, 64, 0xFF, 0xFF00, 0xFF0000, 0},
};

TEST(PixelLayoutTest, FormatsBeyondEightBitsAChannelOrFourBytesAreNotUsable)
{
    // Built by hand so flags, masks and bit counts outside the named formats can be tried: no RGB
    // flag, a 10-bit channel, zero bits and a 64-bit pixel.
    for (const UnusableCase& c : unusableCases) {
        DDPIXELFORMAT format = {};
        format.dwSize = sizeof format;
        format.dwFlags = c.flags;
        format.dwRGBBitCount = c.bits;
        format.dwRBitMask = c.red;
        format.dwGBitMask = c.green;
        format.dwBBitMask = c.blue;
        format.dwRGBAlphaBitMask = c.alpha;
        EXPECT_FALSE(PixelLayout(format).usable()) << c.what;
    }
}

TEST(PixelLayoutTest, UnknownFormatsAreRefused)
{
    DDPIXELFORMAT pixelFormat = {};
    // An unknown format and a null output pointer each give a failure code instead of S_OK.
    EXPECT_NE(S_OK, D3DXMakeDDPixelFormat(D3DX_SF_UNKNOWN, &pixelFormat));
    EXPECT_NE(S_OK, D3DXMakeDDPixelFormat(D3DX_SF_R8G8B8, nullptr));
}

TEST(PixelCopyTest, EqualSizesCopyExactlyAcrossFormatsAndPitches)
{
    const PixelLayout from = layoutOf(D3DX_SF_R8G8B8);
    const PixelLayout to = layoutOf(D3DX_SF_A8R8G8B8);
    // 3 x 2 pixels with rows padded to 12 and 16 bytes.
    std::vector<unsigned char> source(12 * 2, 0xEE);
    // Red steps by 50 across and green by 100 down, so a pixel copied to the wrong place shows;
    // the 0xEE fill marks the three padding bytes after the 9 pixel bytes of each 12-byte row.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            from.write({255, x * 50, y * 100, 7}, &source[y * 12 + x * 3]);
    std::vector<unsigned char> destination(16 * 2, 0);
    // Rectangles read as left, top, right, bottom with the right and bottom edges excluded, so {0,
    // 0, 3, 2} covers all six pixels.
    copyPixels({source.data(), 12, &from, {0, 0, 3, 2}},
               {destination.data(), 16, &to, {0, 0, 3, 2}});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(nearArgb(to.read(&destination[y * 16 + x * 4]), {255, x * 50, y * 100, 7}))
                << x << ", " << y;
}

TEST(PixelCopyTest, HalvingBlendsNeighbouringPixels)
{
    const PixelLayout grey = layoutOf(D3DX_SF_L8);
    // Both rows alternate 0 and 200, so each pixel of the 2 x 1 result averages equal numbers of
    // 0s and 200s to 100, with 1 allowed for rounding.
    std::vector<unsigned char> source = {0, 200, 0, 200, 0, 200, 0, 200};
    std::vector<unsigned char> destination(2, 0);
    copyPixels({source.data(), 4, &grey, {0, 0, 4, 2}},
               {destination.data(), 2, &grey, {0, 0, 2, 1}});
    EXPECT_NEAR(100, destination[0], 1);
    EXPECT_NEAR(100, destination[1], 1);
}

// Doubling puts destination centres a quarter and three quarters between source centres; the
// outer pixels take the edge values.
TEST(PixelCopyTest, DoublingInterpolatesBetweenPixelCentres)
{
    const PixelLayout grey = layoutOf(D3DX_SF_L8);
    std::vector<unsigned char> source = {0, 200};
    std::vector<unsigned char> destination(4, 0);
    copyPixels({source.data(), 2, &grey, {0, 0, 2, 1}},
               {destination.data(), 4, &grey, {0, 0, 4, 1}});
    // A quarter of the way from 0 to 200 is 50, three quarters is 150.
    const std::vector<unsigned char> expected = {0, 50, 150, 200};
    EXPECT_EQ(expected, destination);
}

// The middle 2 x 2 of a 3 x 3 picture into the middle of a 4 x 4 one.
TEST(PixelCopyTest, AreasAwayFromTheCornerCopyInPlace)
{
    const PixelLayout grey = layoutOf(D3DX_SF_L8);
    std::vector<unsigned char> source = {0, 10, 20, 30, 40, 50, 60, 70, 80};
    std::vector<unsigned char> destination(16, 0);
    // {1, 1, 3, 3} takes source values 40, 50, 70 and 80 and puts them at indices 5, 6, 9 and 10
    // of the 4-wide destination.
    copyPixels({source.data(), 3, &grey, {1, 1, 3, 3}},
               {destination.data(), 4, &grey, {1, 1, 3, 3}});
    const std::vector<unsigned char> expected = {0, 0,  0,  0, 0, 40, 50, 0,
                                                 0, 70, 80, 0, 0, 0,  0,  0};
    EXPECT_EQ(expected, destination);
}

TEST(PixelCopyTest, OnlyTheDestinationRectangleIsWritten)
{
    const PixelLayout grey = layoutOf(D3DX_SF_L8);
    std::vector<unsigned char> source = {90};
    std::vector<unsigned char> destination(9, 0);
    // The single pixel goes to {1, 1, 2, 2}, index 4 of the 3 x 3 buffer; every other byte must
    // stay 0.
    copyPixels({source.data(), 1, &grey, {0, 0, 1, 1}},
               {destination.data(), 3, &grey, {1, 1, 2, 2}});
    const std::vector<unsigned char> expected = {0, 0, 0, 0, 90, 0, 0, 0, 0};
    EXPECT_EQ(expected, destination);
}

TEST(D3dxErrorStringTest, TextsFitTheGivenSizeWithTheirZero)
{
    char text[100];
    // Filling with x first means a missing terminator would show up in strlen.
    std::memset(text, 'x', sizeof text);
    // A size of 10 leaves room for 9 characters plus the terminating zero.
    D3DXGetErrorString(DDERR_SURFACELOST, 10, text);
    EXPECT_EQ(9u, std::strlen(text));
    // Room for the zero alone gives the empty text.
    D3DXGetErrorString(DDERR_SURFACELOST, 1, text);
    EXPECT_STREQ("", text);
    // A code with a text of its own gives that text; an unknown HRESULT is reported as its value
    // in hex.
    D3DXGetErrorString(D3DXERR_NODIRECT3DDEVICES, sizeof text, text);
    EXPECT_STREQ("No Direct3D device was found.", text);
    D3DXGetErrorString(static_cast<HRESULT>(0x80001234), sizeof text, text);
    EXPECT_STREQ("Direct3D error 0x80001234.", text);
}
} // namespace
