/*
 * Decides from one low-level keyboard event whether it is swallowed: Esc with Ctrl or Alt, or Tab
 * with Alt.
 */
#include "KeyboardHookRule.h"

bool swallowsKey(int code, DWORD virtualKey, DWORD flags, bool ctrlDown)
{
    if (code != HC_ACTION)
        return false;
    bool altDown = (flags & LLKHF_ALTDOWN) != 0;
    switch (virtualKey) {
    case VK_ESCAPE:
        return ctrlDown || altDown;
    case VK_TAB:
        return altDown;
    default:
        return false;
    }
}
