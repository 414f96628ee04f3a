// Texel conversion of the Glide rasterizers: ordered dither into 565, 4444 and intensity.
#include "TexelConversion.h"
#include "Image.h"

#include <gtest/gtest.h>

#include <string>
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

std::uint16_t texelAt(const std::vector<unsigned char>& out, int index)
{
    return static_cast<std::uint16_t>(out[2 * index] | out[2 * index + 1] << 8);
}

// Over a 4 x 4 tile the ordered dither rounds up as many texels as the dropped bits are worth,
// so a flat colour keeps its mean: red and blue sum to twice the value over the tile, green to
// four times, until the top level, which cannot round up.
struct TileCase
{
    int value;
    int redOrBlueSum;
    int greenSum;
};

const TileCase kTiles[] = {
    {100, 200, 400},  // red 12 on 8 texels of 16 rounds to 13; green 25 exactly
    {37, 74, 148},    // red 4 rounds up on 10 texels, green 9 on 4
    {7, 14, 28},      // red 0 rounds up on 14 texels, green 1 on 12
    {250, 496, 1000}, // red 31 is the top; green 62 rounds up on 8 texels
};

TEST(TexelConversionTest, FlatColourKeepsItsMeanOverEveryFourByFourTile)
{
    for (const TileCase& c : kTiles) {
        Image image = filled(4, ImageType24, c.value);
        std::vector<unsigned char> out(32, 0);
        convertRgb565(&image, 0, 1, out.data(), 32);
        int red = 0, green = 0, blue = 0;
        for (int i = 0; i < 16; ++i) {
            const std::uint16_t texel = texelAt(out, i);
            red += texel >> 11;
            green += (texel >> 5) & 63;
            blue += texel & 31;
        }
        EXPECT_EQ(red, c.redOrBlueSum) << c.value;
        EXPECT_EQ(green, c.greenSum) << c.value;
        EXPECT_EQ(blue, c.redOrBlueSum) << c.value;
    }
}

// In 4444 a channel of value n (0..15) rounds up to 1 where the threshold is below n: the
// pictures show which texels of an 8 x 8 image do, rows from y = 0, so the order of the
// thresholds and their repetition every fourth texel across and down.
struct OrderCase
{
    int value;
    const char* rows[4];
};

const OrderCase kOrders[] = {
    {1, {"#...", "....", "....", "...."}},  {3, {"#.#.", "....", "..#.", "...."}},
    {5, {"#.#.", ".#..", "#.#.", "...."}},  {8, {"#.#.", ".#.#", "#.#.", ".#.#"}},
    {12, {"####", ".#.#", "####", ".#.#"}}, {15, {"####", "####", "####", ".###"}},
};

TEST(TexelConversionTest, TexelsRoundUpInTheFourByFourOrder)
{
    for (const OrderCase& c : kOrders) {
        Image image;
        image.initImage(8, 8, ImageType32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                image.setPixelChannel0(x, y, c.value);
                image.setPixelChannel1(x, y, 0);
                image.setPixelChannel2(x, y, 0);
                image.setPixelChannel3(x, y, 0);
            }
        std::vector<unsigned char> out(128, 0);
        convertArgb4444(&image, 0, 1, out.data(), 128);
        for (int y = 0; y < 8; ++y) {
            std::string row;
            for (int x = 0; x < 8; ++x)
                row += (texelAt(out, y * 8 + x) >> 8 & 15) == 1 ? '#' : '.';
            const std::string tile = c.rows[y & 3];
            EXPECT_EQ(row, tile + tile) << "value " << c.value << ", row " << y;
        }
    }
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
