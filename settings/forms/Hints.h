#pragma once
#include <windows.h>

class Control;

// The tooltips of one form: each hint shows over its control.
class Hints
{
  public:
    explicit Hints(HWND form);
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    void add(const Control& control, const char* hint);

  private:
    HWND form;
    HWND tooltip;
};
