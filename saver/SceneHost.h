#pragma once
#include "TextInputListener.h"

#include <windows.h>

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
    virtual void requestClose(HWND window);
    virtual bool isSuspended();
    // While the monitor is powered down the screen is handed back to the system.
    virtual void setSuspended(bool on);
    virtual void resize(int width, int height);

    void startScene(HWND window);
    void stopScene();
    // The end of every frame, in this order: drawOverlay, drawScreenFrame, drawOverlayElements.
    void drawOverlay();
    void drawScreenFrame();
    void drawOverlayElements();

    RasterizerBase* rasterizer;

  protected:
    bool suspended = false;

  private:
    // Music and the new-password prompt arrive with the players and the prompt; until then
    // these steps of startScene do nothing.
    void startMusic(HWND window);
    void openNewPasswordPrompt(HWND window);
    void stopMusic();
};
