/*
 * Checks swallowsKey, the rule by which a low-level keyboard hook decides whether to swallow a
 * keystroke, against a table giving each case's hook code, virtual key, hook flags and whether
 * Ctrl is held.
 */
#include "KeyboardHookRule.h"

#include <gtest/gtest.h>

namespace {
struct HookCase
{
    // Names the case in the failure output.
    const char* keys;
    int code;
    DWORD virtualKey;
    DWORD flags;
    bool ctrlDown;
    bool swallowed;
};

constexpr DWORD altDown = LLKHF_ALTDOWN;
constexpr DWORD altDownReleased = LLKHF_ALTDOWN | LLKHF_UP;

// Presses and releases of Ctrl+Esc, Alt+Tab and Alt+Esc are swallowed alike; a code other than
// HC_ACTION lets even those through.
const HookCase hookCases[] = {
    {"Ctrl+Esc", HC_ACTION, VK_ESCAPE, 0, true, true},
    {"Ctrl+Esc released", HC_ACTION, VK_ESCAPE, LLKHF_UP, true, true},
    {"Alt+Tab", HC_ACTION, VK_TAB, altDown, false, true},
    {"Alt+Tab released", HC_ACTION, VK_TAB, altDownReleased, false, true},
    {"Alt+Esc", HC_ACTION, VK_ESCAPE, altDown, false, true},
    {"Alt+Esc released", HC_ACTION, VK_ESCAPE, altDownReleased, false, true},
    {"Esc alone", HC_ACTION, VK_ESCAPE, 0, false, false},
    {"Tab alone", HC_ACTION, VK_TAB, 0, false, false},
    {"Ctrl+Tab", HC_ACTION, VK_TAB, 0, true, false},
    {"Alt+F4", HC_ACTION, VK_F4, altDown, false, false},
    {"Ctrl+Esc with code 3", 3, VK_ESCAPE, 0, true, false},
    {"Alt+Tab with code -1", -1, VK_TAB, altDown, false, false},
};
} // namespace

TEST(KeyboardHookRule, SwallowsOnlyTheKeysThatSwitchAwayFromTheSaver)
{
    for (const HookCase& c : hookCases)
        EXPECT_EQ(swallowsKey(c.code, c.virtualKey, c.flags, c.ctrlDown), c.swallowed) << c.keys;
}
