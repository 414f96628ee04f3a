#pragma once
#include "Container.h"
#include "Hints.h"

#include <memory>

// A top-level window of the layer. Closing it runs formClose and destroys it; destroying it
// runs formDestroy, and ends the message loop when it is the application's main form.
// A derived form's destructor calls destroy(), so formDestroy still sees the whole form.
class Form : public Container
{
  public:
    // The client size in the layout's pixels; the sizes set later are screen pixels.
    Form(const char* className, const char* caption, DWORD style, DWORD extendedStyle,
         int clientWidth, int clientHeight, HWND owner);

    void close();
    void destroy();
    void setClientSize(int width, int height);
    void setClientWidth(int width);
    void setClientHeight(int height);
    int clientWidth() const;
    int clientHeight() const;
    void centreOnScreen();
    void acceptDroppedFiles(bool accept);
    int pixelsPerInch() const;
    HICON icon() const;
    Hints& hints() { return *tooltips; }

    bool mainForm = false;

  protected:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void paint(HDC context) override;
    virtual void formClose() {}
    virtual void formDestroy() {}
    virtual void formResize() {}

  private:
    std::unique_ptr<Hints> tooltips;
};
