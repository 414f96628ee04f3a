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

namespace {
struct HookEventCase
{
    const char* keys;
    WPARAM message;
    DWORD virtualKey;
    DWORD flags;
    LRESULT result;
};

// Ctrl is up while these run, so Esc passes unless Alt is down. A passed event goes to the next
// hook, of which there is none here: 0.
const HookEventCase hookEventCases[] = {
    {"Alt+Tab pressed", WM_SYSKEYDOWN, VK_TAB, LLKHF_ALTDOWN, 1},
    {"Alt+Tab released", WM_KEYUP, VK_TAB, LLKHF_ALTDOWN | LLKHF_UP, 1},
    {"Alt+Esc pressed", WM_SYSKEYDOWN, VK_ESCAPE, LLKHF_ALTDOWN, 1},
    {"Tab alone", WM_KEYDOWN, VK_TAB, 0, 0},
    {"Esc alone", WM_KEYDOWN, VK_ESCAPE, 0, 0},
    {"Alt+F4", WM_SYSKEYDOWN, VK_F4, LLKHF_ALTDOWN, 0},
};
} // namespace

TEST_F(PluginExports, HookSwallowsAltTabAndAltEscAndPassesOtherKeysOn)
{
    ASSERT_EQ(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    for (const HookEventCase& c : hookEventCases) {
        KBDLLHOOKSTRUCT event = {};
        event.vkCode = c.virtualKey;
        event.flags = c.flags;
        EXPECT_EQ(LowLevelKeyboardProc(HC_ACTION, c.message, reinterpret_cast<LPARAM>(&event)),
                  c.result)
            << c.keys;
    }
}
