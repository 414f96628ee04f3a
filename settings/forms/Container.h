#pragma once
#include "Control.h"

// A window of one of the layer's own classes that holds other controls: it hands their
// notifications to them, paints itself and lays out the children that fill it.
class Container : public Control
{
  public:
    Container(HWND parent, const char* className, const char* text, const RECT& bounds,
              DWORD style = 0);

    // The window procedure of every class the layer registers itself.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  protected:
    Container() = default;
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void paint(HDC) {}

  private:
    void alignChildren();
    LRESULT paintMessage();
};
