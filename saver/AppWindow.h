#pragma once
#include "PendingStartEvents.h"
#include "Window.h"

class SceneHost;

// The base of both saver windows: creation and the window operations they use, each the one
// platform call on the window's handle.
class AppWindow : public Window
{
  public:
    static constexpr UINT_PTR defaultTimer = 4933;

    void createWindow(const char* title, int width, int height, DWORD extendedStyle, DWORD style,
                      HINSTANCE instance, HWND parent);

    void show(int how);
    void bringToFront();
    void focus();
    // Takes the mouse, or gives it back when false.
    void capture(bool on = true);
    void destroy();
    void setTitle(const char* title);
    void move(int x, int y);
    void resize(int width, int height);
    // Paints at once.
    void redraw();
    // WM_TIMER every period with the identifier 4933, which the window keeps for stopTimer().
    void startTimer(UINT periodMs);
    void startTimer(UINT periodMs, UINT_PTR identifier);
    void stopTimer();
    void stopTimer(UINT_PTR identifier);

    // The message loop's frame: paints at once.
    virtual void drawNextFrame();

    // A window of the same class that was there just before this one was created.
    HWND previous() const { return previousWindow; }
    UINT_PTR timer() const { return timerIdentifier; }

  protected:
    // Starts the scene on the window; a box the start shows comes up above every other window.
    // A handler that keeps a message meanwhile (keepUntilStarted) receives it again once the
    // start has returned, in the order it came; a window destroyed meanwhile receives only its
    // destroy. What was kept is handled even when the start fails.
    void startScene(SceneHost& scene, HWND window);
    bool sceneStarting() const { return pending.starting(); }
    bool keepUntilStarted(PendingStartEvents::Handler handler, const MessageRecord& m)
    {
        return pending.keep(handler, m);
    }

    HWND previousWindow = nullptr;
    UINT_PTR timerIdentifier = 0;

  private:
    void handleKeptEvents();

    PendingStartEvents pending;
};
