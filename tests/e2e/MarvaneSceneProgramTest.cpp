#include "ApplicationObject.h"
#include "MarvaneSceneSettings.h"
#include "NebulaSettings.h"
#include "PngWriter.h"
#include "ProgramRun.h"
#include "ScenePlugins.h"
#include "SceneStart.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr const char* openGlPlugin = "mv_ogl_rast.dll";
// Picks the Marvane scene whatever "Active Screen Saver" holds.
constexpr const char* marvaneSwitch = "/s0";
constexpr WPARAM closeRequest = 291;
constexpr DWORD secondsIn = 4000;
constexpr int gridSide = 4;
constexpr int litLevel = 40; // brighter than this in any channel is content, not black
// How much longer a loaded machine may take to bring the scene up all over the screen.
constexpr DWORD patienceMs = 12000;
constexpr DWORD shotSliceMs = 500;

// Cells of a grid over the picture that hold at least one lit pixel.
int litCells(const Screenshot& shot)
{
    bool lit[gridSide][gridSide] = {};
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = &shot.rgb[3 * (static_cast<size_t>(y) * shot.width + x)];
            if (p[0] > litLevel || p[1] > litLevel || p[2] > litLevel)
                lit[y * gridSide / shot.height][x * gridSide / shot.width] = true;
        }
    }
    int count = 0;
    for (const auto& row : lit)
        for (bool cell : row)
            count += cell ? 1 : 0;
    return count;
}

struct CreatureLight
{
    int lit = 0;      // pixels brighter than litLevel in any channel
    int coloured = 0; // lit pixels whose strongest channel beats the weakest by colourGap
};

// Counted above and below the title's band (the middle 30 % of the height) and above the
// credits (the bottom 12 %).
CreatureLight creatureLight(const Screenshot& shot)
{
    constexpr int colourGap = 60;
    CreatureLight light;
    for (int y = 0; y < shot.height * 88 / 100; ++y) {
        if (y > shot.height * 35 / 100 && y < shot.height * 65 / 100)
            continue;
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            const int high = std::max({p[0], p[1], p[2]});
            const int low = std::min({p[0], p[1], p[2]});
            if (high <= litLevel)
                continue;
            ++light.lit;
            if (high - low >= colourGap)
                ++light.coloured;
        }
    }
    return light;
}

// The window's picture once `shows` holds for it, or the last one taken when the patience runs
// out or the saver ends.
template <class Check> Screenshot pictureOnceShown(RunningProgram& saver, HWND window, Check shows)
{
    Screenshot shot = captureWindow(window);
    for (DWORD waited = 0; !shows(shot) && waited < patienceMs; waited += shotSliceMs) {
        if (saver.waitForEnd(shotSliceMs))
            break;
        shot = captureWindow(window);
    }
    return shot;
}

// The scene's picture once it lights nearly every cell.
Screenshot sceneShot(RunningProgram& saver, HWND window)
{
    return pictureOnceShown(
        saver, window, [](const Screenshot& s) { return litCells(s) >= gridSide * gridSide - 2; });
}

class SceneProgram : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", openGlPlugin);
    }
    void TearDown() override { deleteSettingsTree(); }
};

class MarvaneSceneProgram : public SceneProgram, public testing::WithParamInterface<PluginRun>
{
};
} // namespace

// The picture is kept beside the other artefacts of the run for a person to look at.
TEST_P(MarvaneSceneProgram, FullScreenShowsTheSceneAllOverTheScreen)
{
    const PluginRun& run = GetParam();
    storeString("Rasterizer", "Full Screen Rasterizer DLL", run.plugin);
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" " + marvaneSwitch);
    ASSERT_TRUE(saver.started());
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(saver.waitForEnd(secondsIn)) << "the saver ended by itself";
    Screenshot shot = sceneShot(saver, window);
    EXPECT_TRUE(
        writePng(picturePath("marvane-scene", run).c_str(), shot.width, shot.height, shot.rgb));
    EXPECT_GE(shot.width, 320);
    EXPECT_GE(litCells(shot), gridSide * gridSide - 2);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front().text;
}

// The new-password prompt over the scene: a darkened box with a blue-grey frame, the input bar
// across its middle (the box colour added twice) and a star per typed character.
TEST_F(SceneProgram, PasswordChangeShowsThePromptAboveTheScene)
{
    // A password change has no scene digit: the stored choice picks the Marvane scene.
    GlobalSettings global(settingsBasePath);
    global.resetDefaults();
    global.activeScreenSaver = 0;
    global.save();
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /a 77");
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitForSceneStart(saver, window));
    for (char c : {'a', 'b', 'c'})
        PostMessageA(window, WM_CHAR, static_cast<WPARAM>(c), 0);
    // On a loaded machine the first frames with the prompt may take a while to reach the screen.
    const auto barShows = [](const Screenshot& s) {
        const unsigned char* bar = s.at(s.width / 2, s.height / 2);
        return bar[2] >= 180 && bar[2] > bar[0] + 30;
    };
    Screenshot shot = pictureOnceShown(saver, window, barShows);
    ASSERT_FALSE(saver.waitForEnd(0)) << "the saver ended by itself";
    EXPECT_TRUE(
        writePng(MARVANE_ARTEFACTS "/marvane-password.png", shot.width, shot.height, shot.rgb));
    const unsigned char* bar = shot.at(shot.width / 2, shot.height / 2);
    EXPECT_GE(bar[2], 180) << "blue of the input bar";
    EXPECT_GT(bar[2], bar[0] + 30) << "the bar is blue-grey";
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
}

// With the sky switched off (no clouds, no stars) only the creatures light the picture outside
// the title's band across the middle and the credits along the bottom: bright glows, and
// coloured ones (sparks, worm bodies, Tubifex, satellites and their tails, embers). So each
// plug-in shows it draws the scene's own elements, which the sky alone would pass for above.
TEST_P(MarvaneSceneProgram, CreaturesGlowOverADarkSky)
{
    const PluginRun& run = GetParam();
    storeString("Rasterizer", "Full Screen Rasterizer DLL", run.plugin);
    NebulaSettings nebula(settingsBasePath);
    nebula.resetDefaults();
    nebula.showNebula = 0;
    nebula.starDensity = 0;
    nebula.save();
    MarvaneSceneSettings marvane(settingsBasePath);
    marvane.resetDefaults();
    marvane.staticCamera = 1;
    marvane.trailers = 20;
    marvane.worms = 8;
    marvane.spinners = 8;
    marvane.meteors = 8;
    marvane.tubifex = 25;
    marvane.save();
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" " + marvaneSwitch);
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(saver.waitForEnd(secondsIn)) << "the saver ended by itself";
    // Runs here show 4000 to 10000 lit pixels, 1000 to 6500 of them coloured; with no creatures
    // the bands stay black.
    const auto glows = [](const Screenshot& s) {
        const CreatureLight light = creatureLight(s);
        return light.lit >= 500 && light.coloured >= 200;
    };
    Screenshot shot = pictureOnceShown(saver, window, glows);
    EXPECT_TRUE(
        writePng(picturePath("marvane-creatures", run).c_str(), shot.width, shot.height, shot.rgb));
    const CreatureLight light = creatureLight(shot);
    EXPECT_GE(light.lit, 500);
    EXPECT_GE(light.coloured, 200);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
}

INSTANTIATE_TEST_SUITE_P(Plugins, MarvaneSceneProgram, testing::ValuesIn(pluginRuns),
                         [](const testing::TestParamInfo<PluginRun>& info) {
                             return std::string(info.param.name);
                         });
