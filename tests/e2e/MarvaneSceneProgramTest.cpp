#include "PngWriter.h"
#include "ProgramRun.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr WPARAM closeRequest = 291;
constexpr DWORD secondsIn = 4000;
constexpr int gridSide = 4;
constexpr int litLevel = 40; // brighter than this in any channel is content, not black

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

struct PluginCase
{
    const char* name;
    const char* dll;
    const char* picture;
};

// The Glide plug-ins draw on the stand-in card, whose full-screen picture fills the screen.
const PluginCase kPlugins[] = {
    {"OpenGl", "mv_ogl_rast.dll", MARVANE_ARTEFACTS "/marvane-scene.png"},
    {"Glide3", "mv_gl3x_rast.dll", MARVANE_ARTEFACTS "/marvane-scene-gl3x.png"},
    {"Glide2", "mv_gl2x_rast.dll", MARVANE_ARTEFACTS "/marvane-scene-gl2x.png"},
};

class MarvaneSceneProgram : public testing::TestWithParam<PluginCase>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", GetParam().dll);
    }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

// "/s0" picks the Marvane scene whatever "Active Screen Saver" holds. The picture is kept beside
// the other artefacts of the run for a person to look at.
TEST_P(MarvaneSceneProgram, FullScreenShowsTheSceneAllOverTheScreen)
{
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /s0");
    ASSERT_TRUE(saver.started());
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(saver.waitForEnd(secondsIn)) << "the saver ended by itself";
    Screenshot shot = captureWindow(window);
    EXPECT_TRUE(writePng(GetParam().picture, shot.width, shot.height, shot.rgb));
    EXPECT_GE(shot.width, 320);
    EXPECT_GE(litCells(shot), gridSide * gridSide - 2);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(Plugins, MarvaneSceneProgram, testing::ValuesIn(kPlugins),
                         [](const testing::TestParamInfo<PluginCase>& info) {
                             return std::string(info.param.name);
                         });
