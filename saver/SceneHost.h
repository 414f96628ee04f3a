#pragma once
#include "TextInputListener.h"

#include <windows.h>

class MusicPlayer;
class RasterizerBase;

// The base of both scene runners and the one object the saver windows talk to: the window hands
// it its handle on the first paint (start), asks for a frame on every later paint, and passes on
// close requests, size changes and the monitor's power state. The host applies the settings
// that concern the whole process, keeps the speed keys and the display toggles, and draws the
// end-of-frame overlays. Typed characters reach it as a listener.
class SceneHost : public TextInputListener
{
  public:
    // The rasterizer is not owned: the run mode creates and frees it through the plug-in.
    explicit SceneHost(RasterizerBase* rasterizer);
    ~SceneHost() override;

    // A typed character: '+' and '-' change the time speed, 'G' and 'R' flip the toggles.
    // False for any other character, which the window then treats as a close request.
    bool onKey(int character) override;

    // Runners override start and call startScene first; stop calls stopScene.
    virtual void start(HWND window);
    virtual void stop();
    virtual void frame(HWND window, HDC dc);
    // Closes the window, unless the desktop asks for a password (never on Windows NT): then the
    // saver's own prompt or the system's check decides.
    virtual void requestClose(HWND window);
    virtual void changeSystemPassword(HWND window);
    virtual bool isSuspended();
    // While the monitor is powered down the screen is handed back to the system, from the
    // rasterizer's open on.
    virtual void setSuspended(bool on);
    virtual void resize(int width, int height);
    // Scales the stars' and the glows' draw sizes down, in memory only.
    virtual void shrinkSizes();

    // False when the window went while the start waited (on a box, on the music): the rasterizer
    // is not opened on it, and the runner's start goes no further.
    bool startScene(HWND window);
    // Closes the rasterizer only when it was opened.
    void stopScene();
    // The end of every frame, in this order: drawOverlay, drawScreenFrame, drawOverlayElements.
    void drawOverlay();
    void drawScreenFrame();
    void drawOverlayElements();

    RasterizerBase* rasterizer;
    // The run's music, from the scene's start to its stop; null when none plays.
    MusicPlayer* musicPlayer = nullptr;

  protected:
    bool suspended = false;

  private:
    void startMusic(HWND window);

    bool opened = false;
};
