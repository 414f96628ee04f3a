/*
 * Checks the display-mode code of RasterizerBase through RecordingRasterizer. ScriptedDisplay
 * supplies the offered modes and the current and stored mode, and records each mode change.
 * Enumeration drops modes below the floor, sorts and de-duplicates the rest, and keeps them in
 * modes. Name lookups, nearest-mode searches and apply calls then read that list. Each test
 * creates a ScriptedDisplay before calling into a rasterizer. The table-driven tests make a fresh
 * rasterizer per case, because a rasterizer lists its modes only once.
 */
#include "RecordingRasterizer.h"
#include "ScriptedDisplay.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The count from enumDisplayModes bounds the indexes passed to displayModeName.
std::vector<std::string> listedNames(RasterizerBase& rasterizer)
{
    std::vector<std::string> names;
    const int count = rasterizer.enumDisplayModes();
    for (int i = 0; i < count; ++i) {
        names.push_back(rasterizer.displayModeName(i));
    }
    return names;
}

struct ListingCase
{
    const char* what;
    std::vector<DisplayMode> offered;
    std::vector<std::string> listed;
};

// The listing sorts by depth first, so 1024 x 768 x 16 comes before 800 x 600 x 32. A mode one
// pixel short of the floor in width or height is dropped like one at 8 bits.
const ListingCase listingCases[] = {
    {"below the floor of 640 x 480 x 16",
     {{640, 480, 8}, {800, 600, 16}, {320, 200, 32}, {639, 480, 16}, {640, 479, 16}},
     {"800 x 600 x 16"}},
    {"sorted by depth, then width, then height",
     {{800, 600, 32}, {1024, 768, 16}, {640, 480, 16}},
     {"640 x 480 x 16", "1024 x 768 x 16", "800 x 600 x 32"}},
    {"duplicates dropped",
     {{800, 600, 16}, {640, 480, 16}, {800, 600, 16}, {640, 480, 16}},
     {"640 x 480 x 16", "800 x 600 x 16"}},
    {"heights of one width in order",
     {{1280, 1024, 32}, {1280, 960, 32}},
     {"1280 x 960 x 32", "1280 x 1024 x 32"}},
    {"nothing offered", {}, {}},
};

struct NearestCase
{
    const char* what;
    std::vector<DisplayMode> offered;
    DisplayMode asked;
    int index;
};

// Every offered list here already passes the floor and is in the listing's sort order, so an
// expected index is the same in the offered list and in the kept one. The empty list gives -1.
const NearestCase nearestCases[] = {
    {"a lower height scores worse than any higher one",
     {{1280, 960, 32}, {1280, 1024, 32}},
     {1280, 1000, 32},
     1},
    {"an exact match", {{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}}, {800, 600, 16}, 1},
    {"the nearer width", {{800, 600, 16}, {1024, 768, 16}}, {1000, 700, 16}, 1},
    {"a depth step outweighs a width step of 76",
     {{1024, 768, 16}, {1100, 768, 32}},
     {1100, 768, 16},
     0},
    {"only lower heights: the lowest, whose term wraps furthest from the top",
     {{1024, 600, 16}, {1024, 700, 16}},
     {1024, 768, 16},
     0},
    {"the first of equal scores", {{800, 600, 16}, {800, 600, 32}}, {800, 600, 24}, 0},
    {"an empty list", {}, {800, 600, 16}, -1},
    // A bit of depth weighs as much as 100 pixels of width.
    {"16 missing bits (1600) outweigh 256 pixels of width",
     {{1024, 768, 16}, {1280, 1024, 32}},
     {1024, 768, 32},
     1},
    {"799 pixels of width weigh less than 8 missing bits (800)",
     {{800, 600, 24}, {1599, 600, 32}},
     {800, 600, 32},
     1},
    {"801 pixels of width weigh more than 8 missing bits (800)",
     {{800, 600, 24}, {1601, 600, 32}},
     {800, 600, 32},
     0},
    // Side terms of 800 on both: only the height tells them apart.
    {"equal width and depth terms: the nearer height",
     {{800, 1024, 24}, {1600, 600, 32}},
     {800, 600, 32},
     1},
    {"a height 432 away beats a width one pixel away",
     {{1024, 1200, 16}, {1025, 768, 16}},
     {1024, 768, 16},
     0},
};

class DisplayModesTest : public testing::Test
{
  protected:
    // The fixture's rasterizer has not yet listed anything, so it reads whichever ScriptedDisplay
    // its test creates.
    RecordingRasterizer rasterizer;
};
} // namespace

TEST_F(DisplayModesTest, EnumerationKeepsUsableModesSortedWithoutDuplicates)
{
    for (const ListingCase& c : listingCases) {
        ScriptedDisplay display(c.offered);
        // A rasterizer keeps its first listing, so reusing one across cases would carry the
        // previous case's modes.
        RecordingRasterizer fresh;
        EXPECT_EQ(listedNames(fresh), c.listed) << c.what;
    }
}

TEST_F(DisplayModesTest, CountIsMinusOneUntilTheFirstEnumerationWhichHappensOnce)
{
    ScriptedDisplay display({{800, 600, 16}});
    EXPECT_EQ(rasterizer.modes.count, -1);
    EXPECT_EQ(rasterizer.enumDisplayModes(), 1);
    // A mode offered after the first enumeration is never picked up: the kept count stays 1.
    display.offered.push_back({1024, 768, 16});
    EXPECT_EQ(rasterizer.enumDisplayModes(), 1);
}

TEST_F(DisplayModesTest, MoreThan128ModesKeepTheFirst128)
{
    std::vector<DisplayMode> offered;
    // The loop offers 200 distinct widths at 16 bits, already in sort order, so the 128 kept are
    // widths 640 through 767.
    for (int i = 0; i < 200; ++i) {
        offered.push_back({640 + i, 480, 16});
    }
    ScriptedDisplay display(offered);
    ASSERT_EQ(rasterizer.enumDisplayModes(), 128);
    EXPECT_STREQ(rasterizer.displayModeName(0), "640 x 480 x 16");
    EXPECT_STREQ(rasterizer.displayModeName(127), "767 x 480 x 16");
}

TEST_F(DisplayModesTest, ANameAskedBeforeAnyCountListsTheModesFirst)
{
    ScriptedDisplay display({{1024, 768, 32}, {800, 600, 16}});
    // Index 1 is the 32-bit mode because the depth sort puts 800 x 600 x 16 first. The count of 2
    // shows that the lookup ran the enumeration.
    EXPECT_STREQ(rasterizer.displayModeName(1), "1024 x 768 x 32");
    EXPECT_EQ(rasterizer.modes.count, 2);
}

TEST_F(DisplayModesTest, NameOutsideTheListIsEmpty)
{
    ScriptedDisplay display({{800, 600, 16}});
    // Both -1 and the count itself fall outside the list of one mode.
    EXPECT_STREQ(rasterizer.displayModeName(-1), "");
    EXPECT_STREQ(rasterizer.displayModeName(1), "");
}

TEST_F(DisplayModesTest, NearestModeUsesTheUnsignedScore)
{
    for (const NearestCase& c : nearestCases) {
        ScriptedDisplay display(c.offered);
        RecordingRasterizer fresh;
        EXPECT_EQ(fresh.findNearestDisplayMode(c.asked.width, c.asked.height, c.asked.bits),
                  c.index)
            << c.what;
    }
}

TEST_F(DisplayModesTest, ApplyingTheCurrentModeChangesNothingAndReturnsTrue)
{
    ScriptedDisplay display({{800, 600, 16}, {1024, 768, 16}});
    display.current = {800, 600, 16};
    // If the current mode already matches, the result is TRUE rather than a DISP_CHANGE code, and
    // no change is made.
    EXPECT_EQ(rasterizer.applyDisplayModeName("800 x 600 x 16"), TRUE);
    EXPECT_TRUE(display.changes.empty());
}

TEST_F(DisplayModesTest, ApplyingAnUnlistedSizeSwitchesToTheNearestListedMode)
{
    ScriptedDisplay display({{800, 600, 16}, {1024, 768, 16}});
    // 1000 x 700 x 16 is not listed. The nearest listed mode, 1024 x 768 x 16, is set full screen
    // with its width, height and depth fields marked.
    EXPECT_EQ(rasterizer.applyDisplayModeName("1000 x 700 x 16"), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(display.changes.size(), 1u);
    const ScriptedDisplay::Change& change = display.changes[0];
    EXPECT_EQ(change.mode.width, 1024);
    EXPECT_EQ(change.mode.height, 768);
    EXPECT_EQ(change.mode.bits, 16);
    EXPECT_EQ(change.fields, static_cast<DWORD>(DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT));
    EXPECT_TRUE(change.sizeSet);
    EXPECT_EQ(change.flags, static_cast<DWORD>(CDS_FULLSCREEN));
}

TEST_F(DisplayModesTest, ApplyingShortOrOverlongTextTreatsMissingNumbersAsZero)
{
    struct Case
    {
        std::string text;
        DisplayMode switchedTo;
    };
    // Words and punctuation between the numbers are skipped. A valid mode still comes through with
    // 300 characters of padding on each side.
    const Case cases[] = {
        {"800", {640, 480, 16}}, // 800 x 0 x 0: the only mode not below the height
        {"", {640, 480, 16}},
        // A lone 0 is a number too; read as 1024 x 16 x 0 the text would pick 1024 x 768.
        {"0 x 1024 x 16", {640, 480, 16}},
        {"mode: 1024 by 768, 16 bits", {1024, 768, 16}},
        {std::string(300, ' ') + "1024 x 768 x 16" + std::string(300, 'x'), {1024, 768, 16}},
    };
    for (const Case& c : cases) {
        // Each case gets its own display and rasterizer, so the single recorded change belongs to
        // that case.
        ScriptedDisplay display({{640, 480, 16}, {1024, 768, 16}});
        RecordingRasterizer fresh;
        fresh.applyDisplayModeName(c.text.c_str());
        ASSERT_EQ(display.changes.size(), 1u) << c.text;
        EXPECT_EQ(display.changes[0].mode.width, c.switchedTo.width) << c.text;
        EXPECT_EQ(display.changes[0].mode.height, c.switchedTo.height) << c.text;
    }
}

TEST_F(DisplayModesTest, AnEmptyListSwitchesNothing)
{
    // 320 x 200 x 8 is below the floor, so the list is empty. Each call that needs a listed mode
    // returns -1, DISP_CHANGE_BADMODE or 0, and the display is left unchanged.
    ScriptedDisplay display({{320, 200, 8}});
    EXPECT_EQ(rasterizer.findNearestDisplayMode(800, 600, 16), -1);
    EXPECT_EQ(rasterizer.setDisplayModeByIndex(-1), DISP_CHANGE_BADMODE);
    EXPECT_EQ(rasterizer.applyDisplayModeName("800 x 600 x 16"), DISP_CHANGE_BADMODE);
    EXPECT_EQ(rasterizer.sendPreferredDisplayMode(nullptr), 0);
    EXPECT_TRUE(display.changes.empty());
}

TEST_F(DisplayModesTest, RestoreLeavesTheStoredModeAloneAndOtherwiseResets)
{
    ScriptedDisplay display({{800, 600, 16}});
    // When the current mode equals the stored one, restore returns TRUE without a change.
    // Otherwise it makes one change with a zero mode and no flags.
    display.current = display.stored;
    EXPECT_EQ(rasterizer.restoreDisplayMode(), TRUE);
    EXPECT_TRUE(display.changes.empty());

    display.current = {800, 600, 16};
    EXPECT_EQ(rasterizer.restoreDisplayMode(), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(display.changes.size(), 1u);
    EXPECT_EQ(display.changes[0].mode.width, 0);
    EXPECT_EQ(display.changes[0].flags, 0u);
}

TEST_F(DisplayModesTest, CurrentModeMustMatchInAllThreeValues)
{
    ScriptedDisplay display({});
    // With nothing offered, the check can only compare against the display's current mode.
    display.current = {800, 600, 16};
    EXPECT_TRUE(rasterizer.isCurrentDisplayMode(800, 600, 16));
    EXPECT_FALSE(rasterizer.isCurrentDisplayMode(800, 600, 32));
    EXPECT_FALSE(rasterizer.isCurrentDisplayMode(800, 480, 16));
    EXPECT_FALSE(rasterizer.isCurrentDisplayMode(640, 600, 16));
}

TEST_F(DisplayModesTest, ModesAddedToAFreshListStartTheListWithoutReadingBeforeIt)
{
    ScriptedDisplay display({{1024, 768, 16}});
    // Adding a mode before any enumeration starts the list directly. 512 x 384 is below the floor
    // and dropped, and the offered 1024 x 768 is never read because the list no longer counts as
    // unread.
    rasterizer.addDisplayMode(640, 480, 16);
    rasterizer.addDisplayMode(512, 384, 16);
    EXPECT_EQ(listedNames(rasterizer), (std::vector<std::string>{"640 x 480 x 16"}));
}
