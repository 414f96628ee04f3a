#pragma once
#include <string>

// Lines "name(arguments)" of every API call while on, for tests of what a plug-in asks.
class CallTrace
{
  public:
    void start()
    {
        on = true;
        text.clear();
    }
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const std::string& lines() const { return text; }

  private:
    bool on = false;
    std::string text;
};
