#pragma once
#include "Control.h"

#include <vector>

class RadioButton;

// The buttons of one choice: checking one unchecks the others.
class RadioGroup
{
  public:
    void add(RadioButton* button) { buttons.push_back(button); }
    void uncheckAllBut(const RadioButton* kept);
    // The checked button's index, or -1 when none is.
    int checkedIndex() const;

  private:
    std::vector<RadioButton*> buttons;
};

// One button of a radio group. Checking it, by the user or by the program, runs onClick.
class RadioButton : public Control
{
  public:
    RadioButton(HWND parent, RadioGroup& group, const char* caption, const RECT& bounds);

    bool checked() const;
    void setChecked(bool checked);
    void command(WORD code) override;

    std::function<void()> onClick;

  private:
    friend class RadioGroup;
    void setMark(bool checked);

    RadioGroup& group;
};
