// Texel conversion of the Glide rasterizers: ordered dither into 565, 4444 and intensity.
#include "TexelConversion.h"
#include "Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct TexelCase
{
    const char* what;
    int c0, c1, c2, threshold;
    std::uint16_t texel;
};

const TexelCase k565Cases[] = {
    {"white at threshold 0", 255, 255, 255, 0, 0xFFFF},
    {"white at threshold 15", 255, 255, 255, 15, 0xFFFF},
    {"black", 0, 0, 0, 0, 0x0000},
    {"red 4 at threshold 0 rounds up", 4, 0, 0, 0, 1 << 11},
    {"red 4 at threshold 8 stays", 4, 0, 0, 8, 0},
    {"green 2 at threshold 0 rounds up", 0, 2, 0, 0, 1 << 5},
    {"green 2 at threshold 8 stays", 0, 2, 0, 8, 0},
    {"red 255 cannot round past 31", 255, 0, 0, 0, 31 << 11},
    {"red 247 at threshold 0 rounds to 31", 247, 0, 0, 0, 31 << 11},
    {"blue 9 at threshold 1 rounds up", 0, 0, 9, 1, 2},
    {"blue 9 at threshold 2 stays", 0, 0, 9, 2, 1},
};

TEST(TexelConversionTest, Rgb565RoundsUpByTheDitherThreshold)
{
    for (const TexelCase& c : k565Cases)
        EXPECT_EQ(rgb565Texel(c.c0, c.c1, c.c2, c.threshold), c.texel) << c.what;
}

TEST(TexelConversionTest, Argb4444PutsAlphaOnTop)
{
    EXPECT_EQ(argb4444Texel(255, 255, 255, 255, 0), 0xFFFF);
    EXPECT_EQ(argb4444Texel(0, 0, 0, 255, 15), 0xF000);
    EXPECT_EQ(argb4444Texel(8, 0, 0, 0, 0), 0x0100);
    EXPECT_EQ(argb4444Texel(8, 0, 0, 0, 8), 0x0000);
}

TEST(TexelConversionTest, DitherMatrixIsTheFourByFourOrder)
{
    const int expected[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ditherMatrix[y][x], expected[y][x]);
}

Image filled(int side, int type, int value)
{
    Image image;
    image.initImage(side, side, type);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            image.setPixelChannel0(x, y, value);
            image.setPixelChannel1(x, y, value);
            image.setPixelChannel2(x, y, value);
            if (type == ImageType32)
                image.setPixelChannel3(x, y, 255 - value);
        }
    return image;
}

TEST(TexelConversionTest, SixteenBitTexelsAreStoredLowByteFirstRowByRow)
{
    Image image = filled(2, ImageType24, 0);
    image.setPixelChannel0(1, 0, 255);
    std::vector<unsigned char> out(8, 0xEE);
    convertRgb565(&image, 0, 1, out.data(), 8);
    const std::vector<unsigned char> expected = {0x00, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(out, expected);
}

TEST(TexelConversionTest, LevelsFollowOneAnother)
{
    Image image = filled(4, ImageType8, 200);
    std::vector<unsigned char> out(16 + 4 + 1, 0);
    convertIntensity8(&image, 0, 3, out.data(), static_cast<std::uint32_t>(out.size()));
    for (unsigned char texel : out)
        EXPECT_EQ(texel, 200);
}

TEST(TexelConversionTest, ConversionStopsAtTheEndOfTheBuffer)
{
    Image image = filled(4, ImageType24, 255);
    std::vector<unsigned char> out(12, 0);
    convertRgb565(&image, 0, 3, out.data(), 10);
    EXPECT_EQ(out[9], 0xFF);
    EXPECT_EQ(out[10], 0);
    EXPECT_EQ(out[11], 0);
}

TEST(TexelConversionTest, Argb4444TakesTheAlphaByteOfA32BitPixel)
{
    Image image = filled(1, ImageType32, 0);
    unsigned char out[2] = {};
    convertArgb4444(&image, 0, 1, out, 2);
    EXPECT_EQ(out[1], 0xF0);
    EXPECT_EQ(out[0], 0x00);
}
} // namespace
