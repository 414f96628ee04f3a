#include "PngWriter.h"
#include "ProgramRun.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr WPARAM closeRequest = 291;
constexpr DWORD secondsIn = 4000;
constexpr int gridSide = 4;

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

// Brighter than black in any channel: the sky's stars light every part of the screen.
bool litPixel(const unsigned char* p)
{
    return p[0] > 40 || p[1] > 40 || p[2] > 40;
}

struct FieldPixels
{
    int halos = 0;
    int lines = 0;
    std::set<std::pair<int, int>> haloCells; // cells of a 4 x 4 grid over the picture
    std::set<std::pair<int, int>> lineCells;
    std::set<std::pair<int, int>> litCells;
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
            if (litPixel(p))
                found.litCells.insert(cell);
        }
    }
    return found;
}

class QuasmirSceneProgram : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", "mv_ogl_rast.dll");
    }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

// The sixty stars of the first frame on their sphere round the black hole, four seconds in:
// their halos and the lines between neighbours spread over the middle of the screen, under a
// sky that reaches every part of it. The picture is kept beside the other artefacts of the run
// for a person to look at.
TEST_F(QuasmirSceneProgram, FullScreenShowsTheStarHalosAndNeighbourLinesOverTheSky)
{
    RunningProgram saver("\"" + builtProgram("marvane.scr") + "\" /s1");
    ASSERT_TRUE(saver.started());
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(saver.waitForEnd(secondsIn)) << "the saver ended by itself";
    Screenshot shot = captureWindow(window);
    EXPECT_TRUE(
        writePng(MARVANE_ARTEFACTS "/quasmir-scene.png", shot.width, shot.height, shot.rgb));
    EXPECT_GE(shot.width, 320);
    FieldPixels field = fieldPixels(shot);
    EXPECT_GE(field.litCells.size(), static_cast<size_t>(gridSide * gridSide - 2));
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
