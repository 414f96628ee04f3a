#pragma once
#include "Window.h"

// The base of both saver windows: the few window operations they use.
class AppWindow : public Window
{
  public:
    void show(int how) { ShowWindow(windowHandle, how); }
    void bringToFront()
    {
        SetForegroundWindow(windowHandle);
        BringWindowToTop(windowHandle);
    }
    void capture() { SetCapture(windowHandle); }
};
