#pragma once
#include "Control.h"

// A push button; onClick runs when it is pressed.
class Button : public Control
{
  public:
    Button(HWND parent, const char* caption, const RECT& bounds);

    void command(WORD code) override;

    std::function<void()> onClick;
};
