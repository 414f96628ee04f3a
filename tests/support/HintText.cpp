/*
 * Finds the tooltip window owned by the control's top-level form among the current thread's
 * windows. It then asks that tooltip, with the wide message, for the text of the tool registered
 * under the form and the control's handle.
 */
#include "HintText.h"

#include <commctrl.h>

namespace {
constexpr int hintTextSize = 512;

struct TooltipSearch
{
    HWND form;
    HWND tooltip;
};

BOOL CALLBACK findTooltip(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<TooltipSearch*>(search);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    // Enumeration continues past windows that are not tooltips or that another form owns;
    // returning FALSE stops it at the first match.
    if (lstrcmpiA(className, TOOLTIPS_CLASSA) != 0 || GetWindow(window, GW_OWNER) != s->form)
        return TRUE;
    s->tooltip = window;
    return FALSE;
}
} // namespace

std::string hintOf(HWND control)
{
    TooltipSearch search = {GetAncestor(control, GA_ROOT), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findTooltip, reinterpret_cast<LPARAM>(&search));
    // The wide request: the narrow one gives at most 80 characters back.
    wchar_t text[hintTextSize] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = search.form;
    // The tooltip finds a tool by this window and id pair.
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    SendMessageW(search.tooltip, TTM_GETTEXTW, hintTextSize, reinterpret_cast<LPARAM>(&tool));
    char narrow[hintTextSize] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}
