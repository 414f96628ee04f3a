#include "Hints.h"

#include "Control.h"
#include "FormsLibrary.h"

#include <commctrl.h>

namespace {
constexpr int hintWidth = 400;

TOOLINFOA toolFor(HWND form, const Control& control)
{
    TOOLINFOA tool = {};
    // The size the common controls of Windows 95 and NT 4.0 know: they refuse a tool of a
    // later size, and no later field is used.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control.handle());
    return tool;
}
} // namespace

Hints::Hints(HWND form)
    : form(form), tooltip(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                          WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, form,
                                          nullptr, forms().instance, nullptr))
{
    // Hints of more than one line need a width to break at.
    SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, hintWidth);
}

Hints::~Hints()
{
    if (IsWindow(tooltip))
        DestroyWindow(tooltip);
}

void Hints::add(const Control& control, const char* hint)
{
    TOOLINFOA tool = toolFor(form, control);
    tool.lpszText = const_cast<char*>(hint);
    SendMessageA(tooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}
