#pragma once
#include "Container.h"

// A captioned frame around the controls it holds.
class GroupBox : public Container
{
  public:
    GroupBox(HWND parent, const char* caption, const RECT& bounds);

  protected:
    void paint(HDC context) override;
};
