// The password prompt a real plug-in draws for the scene host, read back from the screen: its
// box and input bar are added to the screen, so the saver's brightness gain must dim them as it
// dims the prompt's text.
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "MessagePump.h"
#include "OverlayList.h"
#include "PasswordPrompt.h"
#include "PluginEntryPoints.h"
#include "ProgramRun.h"
#include "RastbaseState.h"
#include "RasterizerBase.h"
#include "SceneHost.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 120;
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;
constexpr int kFirstFrameTries = 20;
constexpr DWORD kSettleMs = 100;

struct Area
{
    int left, top, right, bottom; // right and bottom excluded
};

// The box's left margin, beside the input bar and clear of the centred text; and the middle
// rows of the bar, which runs from 4.56 pixels on one side of the centre to 16.56 on the other.
constexpr Area boxMargin = {kCentreX - 157, kCentreY - 29, kCentreX - 147, kCentreY + 29};
constexpr Area barMiddle = {kCentreX - 130, kCentreY - 3, kCentreX + 130, kCentreY + 3};

struct GainCase
{
    const char* what;
    int motionBlur;
    float gamma;
    // The blue of the box and of the bar as a share of their blue at gain 1.
    float share;
};

const GainCase gainCases[] = {
    {"gamma 1, no motion blur", 0, 1.0f, 1.0f},
    {"gamma 1 halved by motion blur", 10, 1.0f, 0.5f},
    {"gamma 0.6, no motion blur", 0, 0.6f, 0.6f},
};

struct PromptBlue
{
    int box = 0;
    int bar = 0;
};

int meanBlue(const Screenshot& shot, const Area& area)
{
    long sum = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            sum += shot.at(x, y)[2];
    return static_cast<int>(sum / ((area.right - area.left) * (area.bottom - area.top)));
}

class PromptBrightnessTest : public testing::Test
{
  protected:
    PromptBrightnessTest()
    {
        ApplicationObject::current = &app;
        app.previewMode = true;
        plugin = LoadLibraryA(builtProgram("mv_ogl_rast.dll").c_str());
        create = reinterpret_cast<GetRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, getRasterizerExport)));
        destroy = reinterpret_cast<FreeRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, freeRasterizerExport)));
    }
    ~PromptBrightnessTest() override
    {
        resetOverlayList();
        if (plugin)
            FreeLibrary(plugin);
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        ApplicationObject::current = nullptr;
        resetFrameTimer();
        resetRastbaseState();
        // The scene stored its window as it started.
        deleteSettingsTree();
    }

    // The blue of the verify prompt's box and bar over black, as the plug-in shows them; zero
    // when no frame could be drawn.
    PromptBlue promptBlue(const GainCase& c)
    {
        app.display->motionBlurValue = c.motionBlur;
        app.display->gammaCorrectionValue = c.gamma;
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "prompt", WS_POPUP | WS_VISIBLE, 100,
                                      150, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        RasterizerBase* rasterizer = create(&app);
        if (!window || !rasterizer)
            return {};
        settle();
        PromptBlue blue;
        {
            SceneHost host(rasterizer);
            host.startScene(window);
            // Made once the scene has set the gain, as a close request makes it.
            new PasswordPrompt(PasswordPrompt::verify, window);
            // A device may lose its first frames while the new window settles.
            for (int i = 0; i < kFirstFrameTries && blue.box == 0; ++i) {
                rasterizer->clear(true, 0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
                host.drawOverlayElements();
                rasterizer->endFrame();
                settle();
                const Screenshot shot = captureClientArea(window, kWidth, kHeight);
                blue = {meanBlue(shot, boxMargin), meanBlue(shot, barMiddle)};
            }
            resetOverlayList();
            host.stopScene();
        }
        destroy(rasterizer);
        DestroyWindow(window);
        return blue;
    }

    static void settle()
    {
        serveMessagesUntil([] { return false; }, kSettleMs);
    }

    ApplicationObject app;
    HMODULE plugin = nullptr;
    GetRasterizerProc create = nullptr;
    FreeRasterizerProc destroy = nullptr;
};
} // namespace

// At gain 1 the box's blue is 0.5 and the bar's, the box colour added twice, 1.0.
TEST_F(PromptBrightnessTest, TheBoxAndBarFollowTheSaversGammaAndMotionBlurHalving)
{
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const PromptBlue full = promptBlue(gainCases[0]);
    ASSERT_NEAR(full.box, 128, 6) << "no box was seen at gain 1";
    ASSERT_GE(full.bar, 250) << "no bar was seen at gain 1";
    for (const GainCase& c : gainCases) {
        const PromptBlue seen = promptBlue(c);
        EXPECT_NEAR(seen.box, full.box * c.share, 6.0) << c.what << ", box";
        EXPECT_NEAR(seen.bar, full.bar * c.share, 6.0) << c.what << ", bar";
    }
}
