/*
 * Paints a group box as an etched frame with its caption set over the top edge. The caption's
 * offset and padding are design pixels, scaled to the screen on each paint.
 */
#include "GroupBox.h"

#include "FormsLibrary.h"

namespace {
constexpr int captionLeft = 8;
constexpr int captionPadding = 2;
} // namespace

GroupBox::GroupBox(HWND parent, const char* caption, const RECT& bounds)
    : Container(parent, "TGroupBox", caption, bounds)
{
}

void GroupBox::paint(HDC context)
{
    RECT face = clientRect();
    FillRect(context, &face, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ previous = SelectObject(context, forms().font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(context, &metrics);
    RECT frame = face;
    // Lowering the frame's top by half the font's height runs the edge through the middle of the
    // caption's line.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(context, &frame, EDGE_ETCHED, BF_RECT);
    std::string caption = text();
    if (!caption.empty()) {
        SIZE extent = {};
        GetTextExtentPoint32A(context, caption.c_str(), static_cast<int>(caption.size()), &extent);
        int left = scaledToScreen(captionLeft);
        int padding = scaledToScreen(captionPadding);
        RECT label = boundsOf(left, 0, extent.cx + 2 * padding, metrics.tmHeight);
        // Blanks the frame's edge under the caption, one padding wider than the text on each side.
        FillRect(context, &label, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(context, TRANSPARENT);
        SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
        TextOutA(context, left + padding, 0, caption.c_str(), static_cast<int>(caption.size()));
    }
    SelectObject(context, previous);
}
