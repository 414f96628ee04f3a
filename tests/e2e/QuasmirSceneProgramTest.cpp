#include "PngWriter.h"
#include "ProgramRun.h"
#include "ScenePlugins.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr WPARAM closeRequest = 291;
constexpr int gridSide = 4;
// The first frames come late on a busy machine: the picture is looked at every half second
// until it shows the field, for 20 seconds at most.
constexpr DWORD lookEvery = 500;
constexpr int looks = 40;

// Pixels that only the star field makes. A star's halo is orange: strongly red, with at most a
// third of the red in blue. The line to a neighbour is pure dark blue. The sky cannot pass
// for either: the nebula's clouds are never more than half saturated and its stars are nearly
// white; the title and the credits are white and pale blue.
bool haloPixel(const unsigned char* p)
{
    return p[0] >= 100 && 3 * p[2] <= p[0];
}

bool neighbourLinePixel(const unsigned char* p)
{
    return p[2] >= 30 && 3 * p[0] <= p[2] && 3 * p[1] <= p[2];
}

// A pale star of the sky: bright in every channel, the weakest at least two thirds of the
// strongest. They light every part of the screen; the desktop behind the window has none.
bool skyStarPixel(const unsigned char* p)
{
    int weakest = std::min({p[0], p[1], p[2]});
    int strongest = std::max({p[0], p[1], p[2]});
    return weakest >= 100 && 3 * weakest >= 2 * strongest;
}

struct FieldPixels
{
    int halos = 0;
    int lines = 0;
    std::set<std::pair<int, int>> haloCells; // cells of a 4 x 4 grid over the picture
    std::set<std::pair<int, int>> lineCells;
    std::set<std::pair<int, int>> skyCells;
};

FieldPixels fieldPixels(const Screenshot& shot)
{
    FieldPixels found;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.at(x, y);
            std::pair<int, int> cell = {x * gridSide / shot.width, y * gridSide / shot.height};
            if (haloPixel(p)) {
                ++found.halos;
                found.haloCells.insert(cell);
            }
            if (neighbourLinePixel(p)) {
                ++found.lines;
                found.lineCells.insert(cell);
            }
            if (skyStarPixel(p))
                found.skyCells.insert(cell);
        }
    }
    return found;
}

bool showsTheField(const FieldPixels& field)
{
    return field.halos >= 100 && field.haloCells.size() >= 3 && field.lines >= 300 &&
           field.lineCells.size() >= 3 && field.skyCells.size() >= gridSide * gridSide - 2;
}

class QuasmirSceneProgram : public testing::TestWithParam<PluginRun>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", GetParam().plugin);
    }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

// The sixty stars round the black hole: their halos and the lines between neighbours spread
// over the middle of the screen, under a sky whose stars reach every part of it. The picture
// is kept beside the other artefacts of the run for a person to look at.
TEST_P(QuasmirSceneProgram, FullScreenShowsTheStarHalosAndNeighbourLinesOverTheSky)
{
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /s1");
    ASSERT_TRUE(saver.started());
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    Screenshot shot;
    FieldPixels field;
    for (int look = 0; look < looks && !showsTheField(field); ++look) {
        ASSERT_FALSE(saver.waitForEnd(lookEvery)) << "the saver ended by itself";
        shot = captureWindow(window);
        field = fieldPixels(shot);
    }
    EXPECT_TRUE(writePng(picturePath("quasmir-scene", GetParam()).c_str(), shot.width, shot.height,
                         shot.rgb));
    EXPECT_GE(shot.width, 320);
    EXPECT_GE(field.skyCells.size(), static_cast<size_t>(gridSide * gridSide - 2));
    EXPECT_GE(field.halos, 100);
    EXPECT_GE(field.haloCells.size(), 3u);
    EXPECT_GE(field.lines, 300);
    EXPECT_GE(field.lineCells.size(), 3u);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    ProgramResult result = saver.finish(10000);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_TRUE(result.messages.empty()) << result.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(Plugins, QuasmirSceneProgram, testing::ValuesIn(pluginRuns),
                         [](const testing::TestParamInfo<PluginRun>& info) {
                             return std::string(info.param.name);
                         });
