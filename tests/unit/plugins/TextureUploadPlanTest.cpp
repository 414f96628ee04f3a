/*
 * Checks planTextureUpload, which picks the first image level and the number of levels to upload.
 * It works from the image width, the image's level count, the mip mode and the largest texture
 * size the device allows.
 */
#include "TextureUploadPlan.h"

#include "RasterConstants.h"

#include <gtest/gtest.h>

namespace {
struct PlanCase
{
    const char* what;
    int width;
    int imageLevels;
    int mipMode;
    int maxTextureSize;
    int firstLevel;
    int levelCount;
};

// This is a mip mode other than MipSingleLevel; the cases expect it to upload every level from the
// first one that fits.
constexpr int wholeChain = MipSingleLevel + 1;

// For example, at 1024 wide with 256 allowed, levels 0, 1 and 2 are 1024, 512 and 256 wide, so the
// first level is 2 and 11 - 2 = 9 levels remain. With a size of 0 nothing fits, and level 6 is
// uploaded alone.
const PlanCase planCases[] = {
    {"fits: whole chain", 256, 9, wholeChain, 2048, 0, 9},
    {"fits: one level", 256, 9, MipSingleLevel, 2048, 0, 1},
    {"exactly the largest size", 256, 9, wholeChain, 256, 0, 9},
    {"four times too wide starts at level 2", 1024, 11, wholeChain, 256, 2, 9},
    {"one level of a too wide image is the largest that fits", 1024, 11, MipSingleLevel, 256, 2, 1},
    {"a single-level image", 64, 1, wholeChain, 2048, 0, 1},
    {"no usable size still uploads the smallest level", 64, 7, wholeChain, 0, 6, 1},
};
} // namespace

TEST(TextureUploadPlan, SkipsLevelsWiderThanTheDeviceAllows)
{
    for (const PlanCase& c : planCases) {
        const TextureUploadPlan plan =
            planTextureUpload(c.width, c.imageLevels, c.mipMode, c.maxTextureSize);
        EXPECT_EQ(plan.firstLevel, c.firstLevel) << c.what;
        EXPECT_EQ(plan.levelCount, c.levelCount) << c.what;
    }
}
