#pragma once
#include <stdexcept>

// What the form layer throws when it cannot make a window; the program entry shows its text.
class FormError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};
