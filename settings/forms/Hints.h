#pragma once
#include <windows.h>

#include <string>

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
    // The hint shown over the control, empty when it has none.
    std::string hintOf(const Control& control) const;

  private:
    HWND form;
    HWND tooltip;
};
