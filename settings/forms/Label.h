#pragma once
#include "Control.h"

// A line of text on its parent's face.
class Label : public Control
{
  public:
    Label(HWND parent, const char* text, const RECT& bounds, DWORD alignment = SS_LEFT);

    void setColour(COLORREF textColour);

    bool hasColour = false;
    COLORREF colour = 0;
};
