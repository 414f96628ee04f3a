// Text a real plug-in draws for the saver's scene, read back from the screen: the plug-in has
// its own copy of the base library, yet its text must follow the saver's brightness gain.
#include "ApplicationObject.h"
#include "MessagePump.h"
#include "PluginEntryPoints.h"
#include "ProgramRun.h"
#include "RastbaseState.h"
#include "RasterizerBase.h"
#include "SceneHost.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr int kWidth = 240;
constexpr int kHeight = 80;
constexpr int kFont = 313;
constexpr int kFirstFrameTries = 20;
constexpr DWORD kSettleMs = 100;

struct GainCase
{
    const char* what;
    int motionBlur;
    float gamma;
    // The text's brightest blue as a share of its brightest blue at gain 1.
    float share;
};

const GainCase gainCases[] = {
    {"gamma 1, no motion blur", 0, 1.0f, 1.0f},
    {"gamma 1 halved by motion blur", 10, 1.0f, 0.5f},
    {"gamma 0.6, no motion blur", 0, 0.6f, 0.6f},
};

class PluginTextGainTest : public testing::Test
{
  protected:
    PluginTextGainTest()
    {
        ApplicationObject::current = &app;
        app.previewMode = true;
        plugin = LoadLibraryA(builtProgram("mv_ogl_rast.dll").c_str());
        create = reinterpret_cast<GetRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, getRasterizerExport)));
        destroy = reinterpret_cast<FreeRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, freeRasterizerExport)));
    }
    ~PluginTextGainTest() override
    {
        if (plugin)
            FreeLibrary(plugin);
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        ApplicationObject::current = nullptr;
        resetRastbaseState();
        // The scene stored its window as it started.
        deleteSettingsTree();
    }

    // The brightest blue of default text the scene host's plug-in draws on black; -1 when no
    // frame could be drawn. The text's blue is the gain times the font's coverage throughout.
    int brightestTextBlue(const GainCase& c)
    {
        app.display->motionBlurValue = c.motionBlur;
        app.display->gammaCorrectionValue = c.gamma;
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "text", WS_POPUP | WS_VISIBLE, 200,
                                      150, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        RasterizerBase* rasterizer = create(&app);
        if (!window || !rasterizer)
            return -1;
        settle();
        int brightest = 0;
        {
            SceneHost host(rasterizer);
            host.startScene(window);
            // A device may lose its first frames while the new window settles.
            for (int i = 0; i < kFirstFrameTries && brightest == 0; ++i) {
                rasterizer->clear(true, 0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
                rasterizer->enable(FeatureTexture2D);
                rasterizer->drawTextDefault(kFont, 20.0f, 20.0f, "HHHH MMMM");
                rasterizer->endFrame();
                settle();
                brightest = brightestBlue(captureClientArea(window, kWidth, kHeight));
            }
            host.stopScene();
        }
        destroy(rasterizer);
        DestroyWindow(window);
        return brightest;
    }

    static void settle()
    {
        serveMessagesUntil([] { return false; }, kSettleMs);
    }

    static int brightestBlue(const Screenshot& frame)
    {
        int brightest = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                brightest = std::max(brightest, static_cast<int>(frame.at(x, y)[2]));
        return brightest;
    }

    ApplicationObject app;
    HMODULE plugin = nullptr;
    GetRasterizerProc create = nullptr;
    FreeRasterizerProc destroy = nullptr;
};
} // namespace

TEST_F(PluginTextGainTest, DefaultTextFollowsTheSaversGammaAndMotionBlurHalving)
{
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const int full = brightestTextBlue(gainCases[0]);
    ASSERT_GT(full, 100) << "no text was seen at gain 1";
    for (const GainCase& c : gainCases) {
        const int seen = brightestTextBlue(c);
        EXPECT_NEAR(seen, full * c.share, 6.0) << c.what;
    }
}
