/*
 * Paints a panel's face, a raised or sunken inner bevel and its caption centred on one line in the
 * layer's font.
 */
#include "Panel.h"

#include "FormsLibrary.h"

Panel::Panel(HWND parent, const char* caption, const RECT& bounds, Bevel bevel)
    : Container(parent, "TPanel", caption, bounds, WS_CLIPCHILDREN), bevel(bevel)
{
}

void Panel::paint(HDC context)
{
    RECT face = clientRect();
    FillRect(context, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(context, &face, bevel == Bevel::raised ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
    std::string caption = text();
    HGDIOBJ previous = SelectObject(context, forms().font);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    // -1 lets DrawTextA take the caption up to its terminator.
    DrawTextA(context, caption.c_str(), -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(context, previous);
}
