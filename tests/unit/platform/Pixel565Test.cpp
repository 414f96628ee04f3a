// RGB 565 packing of the software card.
#include "Pixel565.h"

#include <gtest/gtest.h>

namespace {
// One packing to check: the colour, the threshold handed to pack565 and the 16-bit result. The
// grey cases show that 8 rounds each channel to the nearest level and 0 cuts it down.
struct PackCase
{
    Colour8 colour;
    int threshold;
    std::uint16_t packed;
};

const PackCase kPackCases[] = {
    {{0, 0, 0}, 8, 0x0000},
    {{255, 255, 255}, 8, 0xFFFF},
    {{255, 255, 255}, 0, 0xFFFF},
    {{255, 0, 0}, 8, 0xF800},
    {{0, 255, 0}, 8, 0x07E0},
    {{0, 0, 255}, 8, 0x001F},
    // 128 of 255 is 15.56 of 31 and 31.62 of 63: rounded, 16 and 32.
    {{128, 128, 128}, 8, 16 << 11 | 32 << 5 | 16},
    // Without the threshold the same grey is cut to 15 and 31.
    {{128, 128, 128}, 0, 15 << 11 | 31 << 5 | 15},
    // Out-of-range channels are held to 0..255.
    {{300, -20, 255}, 8, 0xF81F},
};

TEST(Pixel565Test, PacksChannelsToFiveSixFiveBits)
{
    for (const PackCase& c : kPackCases)
        EXPECT_EQ(pack565(c.colour, c.threshold), c.packed)
            << c.colour.r << ", " << c.colour.g << ", " << c.colour.b << " threshold "
            << c.threshold;
}

TEST(Pixel565Test, EveryPixelSurvivesUnpackingAndRoundedPacking)
{
    // All 65536 packed values are tried. Widening each one and packing it again with threshold 8
    // must give it back, so no 565 value is lost on the round trip.
    for (int p = 0; p <= 0xFFFF; ++p) {
        const auto pixel = static_cast<std::uint16_t>(p);
        ASSERT_EQ(pack565(unpack565(pixel), 8), pixel) << std::hex << p;
    }
}

TEST(Pixel565Test, UnpackingWidensToTheFullRange)
{
    const Colour8 full = unpack565(0xFFFF);
    const Colour8 none = unpack565(0x0000);
    EXPECT_EQ(full.r, 255);
    EXPECT_EQ(full.g, 255);
    EXPECT_EQ(full.b, 255);
    EXPECT_EQ(none.r + none.g + none.b, 0);
}

TEST(Pixel565Test, DitherThresholdsCoverEveryValueOnceInFourByFour)
{
    bool seen[16] = {};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The block sits at (8, 4), away from the origin. Its sixteen thresholds must each lie
            // in 0..15 with none seen twice, so each of the sixteen values appears exactly once.
            const int t = ditherThreshold(x + 8, y + 4);
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 16);
            EXPECT_FALSE(seen[t]) << t;
            seen[t] = true;
        }
}
} // namespace
