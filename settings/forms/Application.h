#pragma once
#include <windows.h>

class Form;

// The program's application window, kept as the form library keeps it: visible but of no size,
// it owns the forms and so carries the task bar's button with the program's title and icon.
// Minimising the main form minimises it, which hides the forms; restoring it from the task bar
// shows them again, and closing it there closes the main form.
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
    // Shows the application window and the main form, which from now on ends the run.
    void showMainForm(Form& form);
    // Shows the main form and serves messages until it goes.
    void run(Form& form);

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void activateMainForm();

    HWND window;
    HWND mainForm = nullptr;
};
