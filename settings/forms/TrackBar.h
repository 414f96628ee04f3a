#pragma once
#include "Control.h"

// A slider over a whole-number range; onChange runs whenever its position changes.
class TrackBar : public Control
{
  public:
    TrackBar(HWND parent, const RECT& bounds, int minimum, int maximum, int frequency);

    int position() const;
    // Limited to the range, as the slider itself limits it.
    void setPosition(int position);
    void scrolled() override;

    std::function<void()> onChange;
};
