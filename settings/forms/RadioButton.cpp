/*
 * Radio buttons check through their group. A click or setChecked(true) unchecks the other buttons,
 * marks this one and runs onClick. Unchecking only clears the mark.
 */
#include "RadioButton.h"

void RadioGroup::uncheckAllBut(const RadioButton* kept)
{
    // setMark, not setChecked, so the other buttons run no onClick.
    for (RadioButton* button : buttons)
        if (button != kept)
            button->setMark(false);
}

int RadioGroup::checkedIndex() const
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked())
            return static_cast<int>(i);
    return -1;
}

RadioButton::RadioButton(HWND parent, RadioGroup& group, const char* caption, const RECT& bounds)
    : Control(parent, "TRadioButton", caption, BS_RADIOBUTTON | WS_TABSTOP, bounds), group(group)
{
    // The group keeps this pointer for as long as it uses the button.
    group.add(this);
}

bool RadioButton::checked() const
{
    return SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::setChecked(bool checked)
{
    if (!checked) {
        setMark(false);
        return;
    }
    group.uncheckAllBut(this);
    setMark(true);
    if (onClick)
        onClick();
}

void RadioButton::command(WORD code)
{
    if (code == BN_CLICKED)
        setChecked(true);
}

void RadioButton::setMark(bool checked)
{
    SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
