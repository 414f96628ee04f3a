#include "TabSheet.h"

// Made with empty bounds for its page control to place; paints a plain face.
TabSheet::TabSheet(HWND pageControl, const char* caption)
    : Container(pageControl, "TTabSheet", caption, RECT{}, WS_CLIPCHILDREN)
{
}

void TabSheet::paint(HDC context)
{
    RECT face = clientRect();
    FillRect(context, &face, GetSysColorBrush(COLOR_BTNFACE));
}
