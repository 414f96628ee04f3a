/*
 * Wraps a drop-down list combo box through its CB_ messages; indexOf and selectedText build on
 * item, and a selection change handed on by the container runs onChange.
 */
#include "ComboBox.h"

#include <vector>

namespace {
constexpr int dropDownHeight = 200;
} // namespace

ComboBox::ComboBox(HWND parent, const RECT& bounds)
    : Control(parent, "TComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
              RECT{bounds.left, bounds.top, bounds.right, bounds.top + dropDownHeight})
{
}

void ComboBox::addItem(const std::string& text)
{
    SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboBox::count() const
{
    return static_cast<int>(SendMessageA(window, CB_GETCOUNT, 0, 0));
}

std::string ComboBox::item(int index) const
{
    LRESULT length = SendMessageA(window, CB_GETLBTEXTLEN, index, 0);
    // An index out of range gives CB_ERR, and so an empty string.
    if (length == CB_ERR)
        return {};
    std::vector<char> text(length + 1);
    SendMessageA(window, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

int ComboBox::itemIndex() const
{
    return static_cast<int>(SendMessageA(window, CB_GETCURSEL, 0, 0));
}

void ComboBox::setItemIndex(int index)
{
    SendMessageA(window, CB_SETCURSEL, index, 0);
}

int ComboBox::indexOf(const std::string& text) const
{
    // Reads each item's text in turn, asking count anew on each pass.
    for (int i = 0; i < count(); ++i)
        if (item(i) == text)
            return i;
    return -1;
}

std::string ComboBox::selectedText() const
{
    int index = itemIndex();
    return index < 0 ? std::string() : item(index);
}

void ComboBox::command(WORD code)
{
    if (code == CBN_SELCHANGE && onChange)
        onChange();
}
