/*
 * A static text control with prefix underlining off; setColour only stores the colour and
 * repaints.
 */
#include "Label.h"

Label::Label(HWND parent, const char* text, const RECT& bounds, DWORD alignment)
    : Control(parent, "TLabel", text, alignment | SS_NOPREFIX, bounds)
{
}

void Label::setColour(COLORREF textColour)
{
    hasColour = true;
    colour = textColour;
    InvalidateRect(window, nullptr, TRUE);
}
