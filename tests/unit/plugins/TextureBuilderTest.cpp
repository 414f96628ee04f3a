// The image level a Direct3D texture is built from.
#include "TextureBuilder.h"
#include "Image.h"

#include <gtest/gtest.h>

namespace {
struct LevelCase
{
    int width, height, maxTextureSize;
    int level, levelWidth, levelHeight;
};

const LevelCase levelCases[] = {
    {512, 512, 256, 1, 256, 256},
    {64, 32, 256, 0, 64, 32},
    {1024, 256, 256, 2, 256, 64},
    {256, 256, 256, 0, 256, 256},
    // Only the width counts; a side never falls below one pixel.
    {1024, 2, 256, 2, 256, 1},
};

TEST(TextureBuilderTest, TheLargestLevelNoWiderThanTheDeviceMaximumIsUsed)
{
    for (const LevelCase& c : levelCases) {
        Image image;
        image.initImage(c.width, c.height, ImageType24);
        const TextureBuilder builder(&image, c.maxTextureSize);
        EXPECT_EQ(c.level, builder.level()) << c.width << " x " << c.height;
        EXPECT_EQ(c.levelWidth, builder.width()) << c.width << " x " << c.height;
        EXPECT_EQ(c.levelHeight, builder.height()) << c.width << " x " << c.height;
    }
}
} // namespace
