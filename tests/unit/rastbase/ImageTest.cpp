/*
 * Tests for Image: initImage sets up a zero-filled level 0 and a level count, and reduced levels
 * are box-filtered straight from level 0 the first time they are read, then kept even when level 0
 * changes. The channel accessors map onto bytes according to the bits per pixel. imageFromHeader
 * loads the raw picture built by headerPicture, reordering true-colour bytes and flipping rows
 * according to the descriptor byte. Further tests cover refusal of empty or unsupported pictures
 * and of levels outside the chain.
 */
#include "Image.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
// An 18-byte header followed by the given pixel bytes.
std::vector<unsigned char> headerPicture(int width, int height, int bits, unsigned char descriptor,
                                         std::vector<unsigned char> pixels)
{
    // The buffer is zero-filled so every header field this helper does not set stays zero, and the
    // pixel bytes start right after the header.
    std::vector<unsigned char> data(imageHeaderSize + pixels.size(), 0);
    // This is the image kind byte: 3 for 8-bit grey and 2 for true colour, which is also what the
    // loader is given for the unsupported 16 bits.
    data[2] = bits == 8 ? 3 : 2;
    // Each side is stored low byte first, so 300 becomes 0x2C then 0x01.
    data[12] = static_cast<unsigned char>(width & 0xFF);
    data[13] = static_cast<unsigned char>(width >> 8);
    data[14] = static_cast<unsigned char>(height & 0xFF);
    data[15] = static_cast<unsigned char>(height >> 8);
    data[16] = static_cast<unsigned char>(bits);
    // The descriptor byte alone decides whether imageFromHeader flips the rows (see flipCases).
    data[17] = descriptor;
    std::copy(pixels.begin(), pixels.end(), data.begin() + imageHeaderSize);
    return data;
}

// This is an expected levelCount for a picture of the given sides.
struct LevelCountCase
{
    int width;
    int height;
    int levels;
};

// The count is the number of halvings of the larger side down to one, plus one. For 300: 300, 150,
// 75, 37, 18, 9, 4, 2, 1 gives 9 levels, and for 64 x 16 it gives 7.
const LevelCountCase levelCountCases[] = {
    {256, 256, 9}, {32, 32, 6}, {1, 1, 1}, {512, 512, 10}, {300, 300, 9}, {64, 16, 7},
};

struct FlipCase
{
    unsigned char descriptor;
    bool flipped;
};

// Of these descriptors, only 255 keeps the rows in the order they are stored; 0, 8 and 32 all flip
// them.
const FlipCase flipCases[] = {{255, false}, {0, true}, {8, true}, {32, true}};

struct SizeCase
{
    int width;
    int height;
};

// Sizes with no pixels; 0 x 4 and 4 x 0 once divided by zero building level 1.
const SizeCase emptySizes[] = {{0, 0}, {0, 1}, {1, 0}, {0, 4}, {4, 0}, {0, 256}, {300, 0}};
} // namespace

// levelCount is fixed by initImage, before any level above 0 has been built.
TEST(ImageTest, LevelCountHalvesTheLargerSideDownToOne)
{
    for (const LevelCountCase& c : levelCountCases) {
        Image image;
        image.initImage(c.width, c.height, ImageType8);
        EXPECT_EQ(image.levelCount, c.levels) << c.width << " x " << c.height;
    }
}

// The two functions are inverses for the three known types, and a value that is neither a known
// type nor a known bit count is returned unchanged.
TEST(ImageTest, TypesAndBitsCorrespondAndOtherValuesPassThrough)
{
    const int pairs[][2] = {{ImageType24, 24}, {ImageType32, 32}, {ImageType8, 8}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(bitsForType(pair[0]), pair[1]);
        EXPECT_EQ(typeForBits(pair[1]), pair[0]);
    }
    EXPECT_EQ(bitsForType(7), 7);
    EXPECT_EQ(typeForBits(16), 16);
}

// At 4 bytes per pixel a 4 x 2 level holds 32 bytes, and all of them start at zero.
TEST(ImageTest, InitImageGivesAZeroFilledLevelZero)
{
    Image image;
    image.initImage(4, 2, ImageType32);
    EXPECT_EQ(image.bits, 32);
    EXPECT_EQ(image.bytesPerPixel, 4);
    int w = 0, h = 0;
    const unsigned char* pixels = image.imageLevel(0, &w, &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + 32), std::vector<unsigned char>(32, 0));
}

// Pixel i sits at (i % 2, i / 2). Level 1 is one pixel holding the truncated mean of the four: (0
// + 1 + 2 + 4) / 4 = 1 and (0 + 10 + 20 + 30) / 4 = 15.
TEST(ImageTest, BoxFilterTruncatesTheMeanOfEachBlock)
{
    Image image;
    image.initImage(2, 2, ImageType24);
    const int reds[4] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i) {
        image.setPixelChannel0(i % 2, i / 2, reds[i]);
        image.setPixelChannel1(i % 2, i / 2, 200);
        image.setPixelChannel2(i % 2, i / 2, 10 * i);
    }
    EXPECT_EQ(image.pixelChannel0(1, 0, 0), 1);
    EXPECT_EQ(image.pixelChannel1(1, 0, 0), 200);
    EXPECT_EQ(image.pixelChannel2(1, 0, 0), 15);
}

TEST(ImageTest, EveryLevelIsFilteredFromLevelZero)
{
    Image image;
    image.initImage(4, 4, ImageType32);
    image.setPixelChannel3(0, 0, 3);
    image.setPixelChannel3(2, 0, 3);
    image.setPixelChannel3(0, 2, 3);
    image.setPixelChannel3(2, 2, 7);
    int w = 0, h = 0;
    const unsigned char* top = image.imageLevel(2, &w, &h);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    // 16 / 16 straight from level 0; through level 1 it would be (0 + 0 + 0 + 1) / 4 = 0.
    EXPECT_EQ(top[3], 1);
    // For 32-bit pixels the intensity reads the fourth byte, as the loading test shows. Level 1
    // pixel (1, 1) covers only the 7, giving 7 / 4 = 1, while pixel (0, 0) covers a single 3,
    // giving 3 / 4 = 0.
    EXPECT_EQ(image.pixelIntensity(1, 1, 1), 1);
    EXPECT_EQ(image.pixelIntensity(1, 0, 0), 0);
    // Reading level 1 after level 2 leaves the highest built level at 2.
    EXPECT_EQ(image.highestBuiltLevel, 2);
}

TEST(ImageTest, WritesDoNotRebuildLevelsBuiltBefore)
{
    Image image;
    image.initImage(2, 2, ImageType8);
    // This first read builds level 1 while level 0 is still all zero.
    EXPECT_EQ(image.pixelChannel0(1, 0, 0), 0);
    image.setPixelChannel0(0, 0, 200);
    // Level 1 was built before the write of 200, so it keeps its old value.
    EXPECT_EQ(image.pixelChannel0(1, 0, 0), 0);
    // An 8-bit pixel has one byte, so a write through channel 2 is read back through channel 1.
    image.setLevelChannel2(1, 0, 0, 77);
    EXPECT_EQ(image.pixelChannel1(1, 0, 0), 77);
}

// Every channel setter and getter, and the intensity, address the single byte of an 8-bit pixel.
TEST(ImageTest, EightBitPixelsHaveOneByteForEveryChannel)
{
    Image image;
    image.initImage(1, 1, ImageType8);
    image.setPixelChannel3(0, 0, 90);
    EXPECT_EQ(image.pixelChannel0(0, 0, 0), 90);
    EXPECT_EQ(image.pixelChannel2(0, 0, 0), 90);
    EXPECT_EQ(image.pixelIntensity(0, 0, 0), 90);
}

TEST(ImageTest, TwentyFourBitPixelsHaveNoAlphaAndWeighTheirIntensity)
{
    Image image;
    image.initImage(1, 1, ImageType24);
    image.setPixelChannel0(0, 0, 100);
    image.setPixelChannel1(0, 0, 200);
    image.setPixelChannel2(0, 0, 50);
    // A 24-bit pixel has no fourth byte, so this write leaves the three stored bytes as they were.
    image.setPixelChannel3(0, 0, 255);
    int w = 0, h = 0;
    const unsigned char* pixel = image.imageLevel(0, &w, &h);
    EXPECT_EQ(std::vector<unsigned char>(pixel, pixel + 3),
              (std::vector<unsigned char>{100, 200, 50}));
    // (39 x 100 + 50 x 200 + 11 x 50) / 100 = 144.5, truncated.
    EXPECT_EQ(image.pixelIntensity(0, 0, 0), 144);
}

// Loading reverses the order of the first three bytes: stored 10, 20, 30 reads back as channel 0 =
// 30 and channel 2 = 10.
TEST(ImageTest, LoadingSwapsTrueColourToRedFirst)
{
    Image colour;
    ASSERT_TRUE(colour.imageFromHeader(headerPicture(1, 1, 24, 255, {10, 20, 30}).data()));
    EXPECT_EQ(colour.type, ImageType24);
    EXPECT_EQ(colour.pixelChannel0(0, 0, 0), 30);
    EXPECT_EQ(colour.pixelChannel1(0, 0, 0), 20);
    EXPECT_EQ(colour.pixelChannel2(0, 0, 0), 10);

    Image withAlpha;
    ASSERT_TRUE(withAlpha.imageFromHeader(headerPicture(1, 1, 32, 255, {1, 2, 3, 4}).data()));
    EXPECT_EQ(withAlpha.type, ImageType32);
    EXPECT_EQ(withAlpha.pixelChannel0(0, 0, 0), 3);
    EXPECT_EQ(withAlpha.pixelChannel2(0, 0, 0), 1);
    // The fourth byte is kept in place, and for 32 bits it is also the intensity.
    EXPECT_EQ(withAlpha.pixelIntensity(0, 0, 0), 4);
}

// The picture is 2 x 3 with stored rows {1, 2}, {3, 4}, {5, 6}, and reads take (level, x, y). When
// flipped, the last stored row comes first, so (1, 0) reads 6 instead of 2 and (0, 2) reads 1
// instead of 5.
TEST(ImageTest, DescriptorDecidesWhetherRowsAreFlipped)
{
    for (const FlipCase& c : flipCases) {
        Image image;
        ASSERT_TRUE(
            image.imageFromHeader(headerPicture(2, 3, 8, c.descriptor, {1, 2, 3, 4, 5, 6}).data()));
        EXPECT_EQ(image.type, ImageType8);
        EXPECT_EQ(image.pixelChannel0(0, 1, 0), c.flipped ? 6 : 2) << int(c.descriptor);
        EXPECT_EQ(image.pixelChannel0(0, 0, 2), c.flipped ? 1 : 5) << int(c.descriptor);
    }
}

// With 16 bits the load fails and leaves no level 0 and a width of 0.
TEST(ImageTest, UnsupportedBitsGiveAnEmptyImage)
{
    Image image;
    EXPECT_FALSE(
        image.imageFromHeader(headerPicture(2, 2, 16, 255, {1, 2, 3, 4, 5, 6, 7, 8}).data()));
    int w = 0, h = 0;
    EXPECT_EQ(image.imageLevel(0, &w, &h), nullptr);
    EXPECT_EQ(image.width, 0);
}

// Every size with a zero side must leave both a loaded picture and one made by initImage with no
// levels, reads that return 0 and no area.
TEST(ImageTest, PicturesWithASideOfZeroAreRefused)
{
    for (const SizeCase& c : emptySizes) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Image loaded;
        EXPECT_FALSE(loaded.imageFromHeader(
            headerPicture(c.width, c.height, 8, 255, std::vector<unsigned char>(16, 7)).data()));
        Image made;
        made.initImage(c.width, c.height, ImageType32);
        for (Image* image : {&loaded, &made}) {
            int w = -1, h = -1;
            for (int level = 0; level < 9; ++level) {
                EXPECT_EQ(image->imageLevel(level, &w, &h), nullptr) << "level " << level;
            }
            EXPECT_EQ(image->pixelChannel0(1, 0, 0), 0);
            EXPECT_EQ(image->width * image->height, 0);
        }
    }
}

// Halving 8 x 2 gives levels of 4 x 1, 2 x 1 and 1 x 1: the shorter side stays at one rather than
// reaching zero.
TEST(ImageTest, LevelsOfAPictureThatIsNotSquareKeepASideOfOne)
{
    Image image;
    image.initImage(8, 2, ImageType8);
    for (int x = 0; x < 8; ++x) {
        image.setPixelChannel0(x, 0, 16 * x);
        image.setPixelChannel0(x, 1, 16 * x);
    }
    int w = 0, h = 0;
    ASSERT_NE(image.imageLevel(3, &w, &h), nullptr);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    // Level 2 pixel 1 covers level-0 columns 4 to 7 of both rows, and each column holds the same
    // value twice.
    EXPECT_EQ(image.pixelChannel0(2, 1, 0), (64 + 80 + 96 + 112) / 4);
    // Level 3 averages all 16 pixels: 2 x (0 + 16 + ... + 112) / 16 = 896 / 16 = 56.
    EXPECT_EQ(image.pixelChannel0(3, 0, 0), 56);
}

// A 4 x 4 picture has levels 0 to 2, so both 3 and -1 are outside the chain. After freeImageLevels
// even level 0 gives no pixels, and reads return 0.
TEST(ImageTest, LevelsOutsideTheChainAndFreedLevelsGiveNoPixels)
{
    Image image;
    image.initImage(4, 4, ImageType24);
    int w = 0, h = 0;
    EXPECT_EQ(image.imageLevel(3, &w, &h), nullptr);
    EXPECT_EQ(image.imageLevel(-1, &w, &h), nullptr);
    image.freeImageLevels();
    EXPECT_EQ(image.imageLevel(0, &w, &h), nullptr);
    EXPECT_EQ(image.pixelChannel0(0, 0, 0), 0);
}

// A 2 x 2 picture has levels 0 and 1 only. Writes to -1 and 2 must be dropped without touching the
// real levels.
TEST(ImageTest, WritesToLevelsOutsideTheChainChangeNothing)
{
    Image image;
    image.initImage(2, 2, ImageType8);
    ASSERT_EQ(image.levelCount, 2);
    for (int level : {-1, 2}) {
        image.setLevelChannel0(level, 0, 0, 90);
        EXPECT_EQ(image.pixelChannel0(level, 0, 0), 0) << level;
    }
    EXPECT_EQ(image.pixelChannel0(0, 0, 0), 0);
    EXPECT_EQ(image.pixelChannel0(1, 0, 0), 0);
}
