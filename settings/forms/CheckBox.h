#pragma once
#include "Control.h"

// A box the user ticks; onClick runs when the user changes it.
class CheckBox : public Control
{
  public:
    CheckBox(HWND parent, const char* caption, const RECT& bounds);

    bool checked() const;
    void setChecked(bool checked);
    void command(WORD code) override;

    std::function<void()> onClick;
};
