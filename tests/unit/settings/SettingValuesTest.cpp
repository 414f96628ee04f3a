/*
 * Checks the conversions between stored settings and what the settings pages show: percentages to
 * slider positions and back, priority levels, and page sizes scaled by pixels per inch.
 */
#include "GlobalPage.h"
#include "PageScale.h"
#include "SliderBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
struct PercentCase
{
    float stored;
    int position;
    const char* storedAgain; // as the registry holds it after a save
};

// 0.29f is slightly under 0.29, so 28.99… rounds to 29 rather than being cut to 28. 0.014 gives
// position 1, which stores back as 0.01.
constexpr PercentCase percentCases[] = {
    {0.29f, 29, "0.290000"}, {1.2f, 120, "1.200000"}, {7.5f, 750, "7.500000"},
    {1.0f, 100, "1.000000"}, {0.5f, 50, "0.500000"},  {0.014f, 1, "0.010000"},
};

std::string storedText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

struct ScaleCase
{
    int pixelsPerInch;
    int size;
    int scaled;
};

// At 96 pixels per inch sizes are unchanged. At 72, 365 × 72 / 96 = 273.75 is truncated to 273.
constexpr ScaleCase scaleCases[] = {
    {96, 418, 418}, {120, 418, 514}, {144, 294, 434}, {72, 365, 273}, {96, 85, 85},
};
} // namespace

TEST(SettingValuesTest, APercentageShowsRoundedAndStoresBackAsItsOwnHundredth)
{
    for (const PercentCase& c : percentCases) {
        EXPECT_EQ(percentPosition(c.stored), c.position) << c.stored;
        EXPECT_EQ(storedText(percentValue(c.position)), c.storedAgain) << c.stored;
    }
}

TEST(SettingValuesTest, PriorityShowsOneLowerThanTheSaverNumbersIt)
{
    const int saverLevels[] = {1, 2, 3, 4};
    for (int level : saverLevels) {
        EXPECT_EQ(priorityPosition(level), level - 1);
        EXPECT_EQ(priorityValue(priorityPosition(level)), level);
    }
}

TEST(SettingValuesTest, PageSizesScaleByPixelsPerInchAndTruncate)
{
    for (const ScaleCase& c : scaleCases)
        EXPECT_EQ(scaledSize(c.size, pageScaleFor(c.pixelsPerInch)), c.scaled)
            << c.pixelsPerInch << " dpi, " << c.size;
}
