#pragma once
#include "Container.h"

// One page of a page control; its caption is the tab's text.
class TabSheet : public Container
{
  public:
    TabSheet(HWND pageControl, const char* caption);

  protected:
    void paint(HDC context) override;
};
