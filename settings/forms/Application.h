#pragma once
#include <windows.h>

class Form;

// The program's hidden application window: it carries the title and icon the task bar shows
// and owns the forms; run() serves messages until the main form goes.
class Application
{
  public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HWND handle() const { return window; }
    void setTitle(const char* title);
    void setIcon(HICON icon);
    void run(Form& mainForm);

  private:
    HWND window;
};
