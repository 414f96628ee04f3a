#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "SceneHost.h"
#include "SettingsRegistry.h"
#include "SinCosTables.h"

#include <gtest/gtest.h>

namespace {
class SceneHostStartTest : public testing::Test
{
  protected:
    SceneHostStartTest()
    {
        deleteSettingsTree();
        ApplicationObject::current = &app;
        window = CreateWindowExA(0, "STATIC", "scene", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    ~SceneHostStartTest() override
    {
        if (IsWindow(window))
            DestroyWindow(window);
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        ApplicationObject::current = nullptr;
        resetFrameTimer();
        resetRastbaseState();
        deleteSettingsTree();
    }

    ApplicationObject app;
    RecordingRasterizer rasterizer;
    SceneHost host{&rasterizer};
    HWND window = nullptr;
};

struct GainCase
{
    int motionBlur;
    float gamma;
    float gain;
};

const GainCase gainCases[] = {
    {0, 1.0f, 1.0f},
    {10, 1.0f, 0.5f},
    {1, 0.8f, 0.4f},
    {0, 0.8f, 0.8f},
};

struct PriorityCase
{
    const char* what;
    bool saverMode;
    int priority;
    DWORD priorityClass;
};

const PriorityCase priorityCases[] = {
    {"saver at the default level 1", true, 1, IDLE_PRIORITY_CLASS},
    {"saver at level 2", true, 2, NORMAL_PRIORITY_CLASS},
    {"saver at level 3", true, 3, HIGH_PRIORITY_CLASS},
    {"saver at an unknown level", true, 9, IDLE_PRIORITY_CLASS},
    {"preview whatever the level", false, 2, IDLE_PRIORITY_CLASS},
};
} // namespace

TEST_F(SceneHostStartTest, ColourGainIsTheGammaHalvedWithMotionBlur)
{
    for (const GainCase& c : gainCases) {
        app.display->motionBlurValue = c.motionBlur;
        app.display->gammaCorrectionValue = c.gamma;
        host.startScene(window);
        EXPECT_FLOAT_EQ(colourGain, c.gain) << "blur " << c.motionBlur << ", gamma " << c.gamma;
    }
}

TEST_F(SceneHostStartTest, PriorityFollowsTheSettingOnlyInSaverMode)
{
    for (const PriorityCase& c : priorityCases) {
        app.saverMode = c.saverMode;
        app.previewMode = !c.saverMode;
        app.global->priority = c.priority;
        host.startScene(window);
        EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), c.priorityClass) << c.what;
    }
}

TEST_F(SceneHostStartTest, WindowHandleIsStoredOutsideTheChecksum)
{
    app.global->save();
    DWORD checksumBefore = 0;
    ASSERT_TRUE(readStoredDword("Global", "CRC", checksumBefore));
    host.startScene(window);
    DWORD stored = 0;
    ASSERT_TRUE(readStoredDword("Global", "HWND", stored));
    EXPECT_EQ(stored, static_cast<DWORD>(reinterpret_cast<INT_PTR>(window)));
    DWORD checksumAfter = 0;
    ASSERT_TRUE(readStoredDword("Global", "CRC", checksumAfter));
    EXPECT_EQ(checksumAfter, checksumBefore);
}

TEST_F(SceneHostStartTest, StartBuildsTheTablesClearsTheRingAndOpensTheRasterizer)
{
    frameTimer.ring[5] = {12, 3.0};
    frameTimer.frameCounter = 70;
    host.start(window);
    EXPECT_EQ(cosTable[0], 1.0f);
    EXPECT_EQ(frameTimer.ring[5].frameCount, 0);
    EXPECT_EQ(frameTimer.ring[5].realTime, 0.0);
    EXPECT_EQ(frameTimer.frameCounter, 70);
    EXPECT_EQ(rasterizer.describeCalls(), std::vector<std::string>{"open()"});
    EXPECT_EQ(rasterizer.window, window);
}

TEST_F(SceneHostStartTest, CloseRequestClosesAtOnceWithoutAPasswordCheck)
{
    host.requestClose(window);
    EXPECT_FALSE(IsWindow(window));
}
