/*
 * Switches the real display to another listed mode and back, checking through EnumDisplaySettingsA
 * that the desktop's width, height and depth end as they began.
 */
#include "RecordingRasterizer.h"
#include <gtest/gtest.h>
#include <string>

namespace {
DEVMODEA currentMode()
{
    DEVMODEA mode = {};
    mode.dmSize = sizeof(mode);
    // Only dmSize is set, so EnumDisplaySettingsA knows the structure's size; if the call fails,
    // the zeroed mode is returned.
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    return mode;
}
} // namespace

// Runs on the real display of the test desktop: Wine's virtual desktop lists its modes and
// switches between them.
TEST(DisplaySwitchTest, SwitchesToAListedModeAndRestoresTheDesktop)
{
    RecordingRasterizer rasterizer;
    const DEVMODEA before = currentMode();
    ASSERT_GT(rasterizer.enumDisplayModes(), 0);
    int target = -1;
    // Takes the first listed mode with the current depth but another width, so the switch is a
    // visible change without a depth change.
    for (int i = 0; i < rasterizer.modes.size() && target < 0; ++i) {
        const DisplayMode& mode = rasterizer.modes[i];
        if (mode.width != static_cast<int>(before.dmPelsWidth) &&
            mode.bits == static_cast<int>(before.dmBitsPerPel)) {
            target = i;
        }
    }
    ASSERT_GE(target, 0) << "the desktop lists no other mode of its depth";
    const DisplayMode wanted = rasterizer.modes[target];
    const std::string name = rasterizer.displayModeName(target);

    EXPECT_EQ(rasterizer.applyDisplayModeName(name.c_str()), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(rasterizer.isCurrentDisplayMode(wanted.width, wanted.height, wanted.bits));
    // Applying the name of the mode already in use returns TRUE, not DISP_CHANGE_SUCCESSFUL, which
    // is zero.
    EXPECT_EQ(rasterizer.applyDisplayModeName(name.c_str()), TRUE);

    EXPECT_EQ(rasterizer.restoreDisplayMode(), DISP_CHANGE_SUCCESSFUL);
    const DEVMODEA after = currentMode();
    EXPECT_EQ(after.dmPelsWidth, before.dmPelsWidth);
    EXPECT_EQ(after.dmPelsHeight, before.dmPelsHeight);
    EXPECT_EQ(after.dmBitsPerPel, before.dmBitsPerPel);
}
