#include "ApplicationObject.h"
#include "PluginRasterizer.h"
#include "PluginSettings.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

// The export frame, compiled into this test as into a plug-in.
extern "C" RasterizerBase* getRasterizer(ApplicationObject* settings);
extern "C" void freeRasterizer(RasterizerBase* object);
extern "C" LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM message, LPARAM event);

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    auto* rasterizer = new RecordingRasterizer;
    rasterizer->fullScreen = fullScreen;
    return rasterizer;
}

namespace {
class PluginExports : public testing::Test
{
  protected:
    void TearDown() override { setPluginSettings(nullptr); }

    ApplicationObject first;
    ApplicationObject second;
};
} // namespace

TEST_F(PluginExports, EveryRequestReplacesTheKeptSettings)
{
    RasterizerBase* a = getRasterizer(&first);
    EXPECT_EQ(pluginSettings(), &first);
    RasterizerBase* b = getRasterizer(&second);
    EXPECT_EQ(pluginSettings(), &second);
    EXPECT_NE(a, b);
    freeRasterizer(a);
    freeRasterizer(b);
}

TEST_F(PluginExports, RequestWithoutSettingsMakesAWindowedRasterizer)
{
    RasterizerBase* rasterizer = getRasterizer(nullptr);
    ASSERT_NE(rasterizer, nullptr);
    EXPECT_FALSE(rasterizer->fullScreen);
    freeRasterizer(rasterizer);
}

TEST_F(PluginExports, HookCallWithAnotherCodeLeavesTheEventUnread)
{
    // A code other than HC_ACTION carries no event to read; the call goes to the next hook.
    EXPECT_EQ(LowLevelKeyboardProc(HC_NOREMOVE, WM_KEYDOWN, 0), 0);
}
