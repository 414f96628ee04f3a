/*
 * One-line edit box; the constructor limits typed text to maximumLength.
 */
#include "Edit.h"

Edit::Edit(HWND parent, const RECT& bounds, int maximumLength)
    : Control(parent, "TEdit", "", ES_AUTOHSCROLL | WS_TABSTOP, bounds, WS_EX_CLIENTEDGE)
{
    SendMessageA(window, EM_LIMITTEXT, maximumLength, 0);
}
