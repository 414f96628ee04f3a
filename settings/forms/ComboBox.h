#pragma once
#include "Control.h"

#include <string>

// A drop-down list the user picks from without typing.
class ComboBox : public Control
{
  public:
    ComboBox(HWND parent, const RECT& bounds);

    void addItem(const std::string& text);
    int count() const;
    std::string item(int index) const;
    // -1 when nothing is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    // The first item whose text equals `text` exactly, case included; -1 when none does.
    int indexOf(const std::string& text) const;
    // The selected item's text, empty when nothing is selected.
    std::string selectedText() const;
    void command(WORD code) override;

    std::function<void()> onChange;
};
