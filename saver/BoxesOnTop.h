#pragma once
#include <windows.h>

// While it lives, a box this thread shows (a dialog of the system's box class) is put above every
// other window as it comes up, so that nothing shown meanwhile covers it: neither the saver's own
// window nor the form of the settings program a preview runs in.
class BoxesOnTop
{
  public:
    BoxesOnTop();
    ~BoxesOnTop();
    BoxesOnTop(const BoxesOnTop&) = delete;
    BoxesOnTop& operator=(const BoxesOnTop&) = delete;
};
