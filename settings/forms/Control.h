#pragma once
#include <windows.h>

#include <functional>
#include <string>

// A window of the form layer with the object that drives it. The window's user data points
// back to the object, so a container hands each notification to the control that sent it.
class Control
{
  public:
    // `bounds` in the layout's pixels (FormsLibrary.h), scaled to the screen.
    Control(HWND parent, const char* className, const char* text, DWORD style, const RECT& bounds,
            DWORD extendedStyle = 0);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND handle() const { return window; }
    static Control* from(HWND window);

    void setVisible(bool visible);
    // The control's own flag, whether or not its parent shows.
    bool visible() const;
    void setEnabled(bool enabled);
    bool enabled() const;
    void setText(const std::string& text);
    std::string text() const;
    // `bounds` in screen pixels.
    virtual void setBounds(const RECT& bounds);
    RECT clientRect() const;

    // Fills its parent's client area whenever the parent is resized.
    bool alignClient = false;

    // Notifications a container hands on to the control that sent them.
    virtual void command(WORD) {}
    virtual void scrolled() {}
    virtual void notified(const NMHDR&) {}

  protected:
    // For controls that make their window themselves.
    Control() = default;
    void attach(HWND created);

    HWND window = nullptr;
};

// A rectangle from its left, top, width and height.
RECT boundsOf(int left, int top, int width, int height);
