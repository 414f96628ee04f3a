/*
 * Checks which rectangle RecordingRasterizer::viewportSize measures: the whole window when
 * fullScreen is set, the client area otherwise.
 */
#include "RecordingRasterizer.h"
#include <gtest/gtest.h>

namespace {
struct ViewportCase
{
    bool fullScreen;
    bool wholeWindow;
};

// Full screen measures the whole window; a windowed rasterizer only its client area.
const ViewportCase viewportCases[] = {{true, true}, {false, false}};
} // namespace

TEST(ViewportSizeTest, FullScreenMeasuresTheWindowAndWindowedTheClientArea)
{
    HWND window = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    RECT client = {};
    GetClientRect(window, &client);
    // A WS_OVERLAPPEDWINDOW frame and caption make the client area narrower than 300, so the two
    // results differ.
    ASSERT_LT(client.right, 300) << "the frame takes no room: nothing tells the two apart";
    for (const ViewportCase& c : viewportCases) {
        RecordingRasterizer rasterizer;
        // One window serves both cases; only the fullScreen flag changes between them.
        rasterizer.window = window;
        rasterizer.fullScreen = c.fullScreen;
        float width = 0.0f;
        float height = 0.0f;
        rasterizer.viewportSize(&width, &height);
        // Client rectangles start at 0, 0, so right and bottom are the client width and height.
        EXPECT_EQ(width, c.wholeWindow ? 300.0f : static_cast<float>(client.right));
        EXPECT_EQ(height, c.wholeWindow ? 200.0f : static_cast<float>(client.bottom));
    }
    DestroyWindow(window);
}
