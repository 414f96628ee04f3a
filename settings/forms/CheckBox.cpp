/*
 * Automatic check box: the button toggles its own state, checked reads it back, and a click handed
 * on by the container runs onClick.
 */
#include "CheckBox.h"

CheckBox::CheckBox(HWND parent, const char* caption, const RECT& bounds)
    : Control(parent, "TCheckBox", caption, BS_AUTOCHECKBOX | WS_TABSTOP, bounds)
{
}

bool CheckBox::checked() const
{
    return SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::setChecked(bool checked)
{
    SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::command(WORD code)
{
    if (code == BN_CLICKED && onClick)
        onClick();
}
