#include "CaseName.h"
#include "MessagePump.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
constexpr const char* saverProgram = "standin_saver.scr";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr WPARAM closeRequest = 291;
// Pressed after every combination: once it arrives, everything before it has been through the
// hooks.
constexpr WORD markerKey = VK_F12;

// Key presses that reach a hook installed before the saver's: the saver's hook is asked first
// and passes on only what it does not swallow.
std::vector<DWORD> keysSeen;

LRESULT CALLBACK recordKey(int code, WPARAM message, LPARAM event)
{
    if (code == HC_ACTION && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN))
        keysSeen.push_back(reinterpret_cast<const KBDLLHOOKSTRUCT*>(event)->vkCode);
    return CallNextHookEx(nullptr, code, message, event);
}

bool seen(DWORD key)
{
    for (DWORD k : keysSeen) {
        if (k == key)
            return true;
    }
    return false;
}

INPUT keyEvent(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Presses `modifier`, taps `key`, releases `modifier`, then taps the marker.
void pressCombination(WORD modifier, WORD key)
{
    INPUT inputs[] = {keyEvent(modifier, false),  keyEvent(key, false),
                      keyEvent(key, true),        keyEvent(modifier, true),
                      keyEvent(markerKey, false), keyEvent(markerKey, true)};
    SendInput(sizeof inputs / sizeof inputs[0], inputs, sizeof(INPUT));
}

struct HookCase
{
    const char* name;
    const char* version;
    WORD modifier;
    WORD key;
    bool passedOn;
};

// Known platform difference: Wine does not mark injected keys with LLKHF_ALTDOWN while an
// injected Alt is held, so the Alt combinations cannot be driven from here; the decision table
// covers them.
const HookCase hookCases[] = {
    {"Ctrl+Esc swallowed on NT", "win7", VK_CONTROL, VK_ESCAPE, false},
    {"Ctrl+Tab passed on on NT", "win7", VK_CONTROL, VK_TAB, true},
    {"no hook on Windows 98", "win98", VK_CONTROL, VK_ESCAPE, true},
};

class KeyboardHook : public testing::TestWithParam<HookCase>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, "recording_plugin.dll");
        keysSeen.clear();
        hook = SetWindowsHookExA(WH_KEYBOARD_LL, recordKey, GetModuleHandleA(nullptr), 0);
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(hook);
        deleteSettingsTree();
    }

    HHOOK hook = nullptr;
};
} // namespace

TEST_P(KeyboardHook, FullScreenSaverSwallowsOnlyTheKeysThatSwitchAwayOnNT)
{
    ASSERT_NE(hook, nullptr);
    ReportedWindowsVersion reported(saverProgram, GetParam().version);
    RunningProgram saver("\"" + builtProgram(saverProgram) + "\" /s");
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    pressCombination(GetParam().modifier, GetParam().key);
    ASSERT_TRUE(serveMessagesUntil([] { return seen(markerKey); }));
    EXPECT_EQ(seen(GetParam().key), GetParam().passedOn);
    PostMessageA(window, WM_CLOSE, closeRequest, closeRequest);
    EXPECT_TRUE(saver.finish(10000).finished);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardHook, testing::ValuesIn(hookCases),
                         [](const testing::TestParamInfo<HookCase>& info) {
                             return caseName(info.param.name);
                         });
