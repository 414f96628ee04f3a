#pragma once
#include "Control.h"

// A one-line text box.
class Edit : public Control
{
  public:
    Edit(HWND parent, const RECT& bounds, int maximumLength);
};
