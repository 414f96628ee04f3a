/*
 * Push button whose click notifications, handed on by its container, run onClick.
 */
#include "Button.h"

Button::Button(HWND parent, const char* caption, const RECT& bounds)
    : Control(parent, "TButton", caption, BS_PUSHBUTTON | WS_TABSTOP, bounds)
{
}

void Button::command(WORD code)
{
    if (code == BN_CLICKED && onClick)
        onClick();
}
