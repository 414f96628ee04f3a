// The Glide rasterizers' tables: resolutions both ways and the blend-factor map.
#include "GlideBlendMap.h"
#include "GlideResolutions.h"
#include "RasterConstants.h"

#include <gtest/gtest.h>

namespace {
// A Glide resolution number and the screen size the table gives for it.
struct ResolutionCase
{
    int resolution, width, height;
};

const ResolutionCase kResolutions[] = {
    {3, 512, 384},   {7, 640, 480},    {8, 800, 600},    {9, 960, 720},
    {12, 1024, 768}, {13, 1280, 1024}, {14, 1600, 1200},
};

TEST(GlideTablesTest, ResolutionTableMapsBothWays)
{
    // Each row is checked in both directions, so the size lookup and the number lookup agree on
    // every listed size.
    for (const ResolutionCase& c : kResolutions) {
        const GlideScreenSize size = glideResolutionSize(c.resolution);
        EXPECT_EQ(size.width, c.width) << c.resolution;
        EXPECT_EQ(size.height, c.height) << c.resolution;
        EXPECT_EQ(glideResolutionFor(c.width, c.height), c.resolution) << c.resolution;
    }
}

// A number missing from the table, 10 or -1, gives a zero size; a size missing from it, such as
// 1152 x 864 or 640 x 400, falls back to 8, the number listed above for 800 x 600.
TEST(GlideTablesTest, UnknownResolutionHasNoSizeAndUnknownSizeGives800By600)
{
    EXPECT_EQ(glideResolutionSize(10).width, 0);
    EXPECT_EQ(glideResolutionSize(-1).height, 0);
    EXPECT_EQ(glideResolutionFor(1152, 864), 8);
    EXPECT_EQ(glideResolutionFor(640, 400), 8);
}

struct BlendCase
{
    int factor, glide;
};

// Source and destination colour expect the same value, as do their one-minus forms; the
// destination alpha pair, saturate and the unknown 12345 all expect 0, as BlendZero does.
const BlendCase kBlend[] = {
    {BlendZero, 0},
    {BlendOne, 4},
    {BlendSourceColour, 2},
    {BlendDestinationColour, 2},
    {BlendOneMinusSourceColour, 6},
    {BlendOneMinusDestinationColour, 6},
    {BlendSourceAlpha, 1},
    {BlendOneMinusSourceAlpha, 5},
    {BlendDestinationAlpha, 0},
    {BlendOneMinusDestinationAlpha, 0},
    {BlendSourceAlphaSaturate, 0},
    {12345, 0},
};

TEST(GlideTablesTest, BlendFactorsMapToGlideValues)
{
    for (const BlendCase& c : kBlend)
        EXPECT_EQ(glideBlendValue(c.factor), c.glide) << c.factor;
}
} // namespace
