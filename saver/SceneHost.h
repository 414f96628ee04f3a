#pragma once
#include "TextInputListener.h"

#include <windows.h>

class RasterizerBase;

// What a saver window talks to: the scene it shows. The window hands it its handle on the first
// paint, asks for a frame on every later one, and passes on close requests, size changes and the
// monitor's power state. Typed characters reach it as a listener.
class SceneHost : public TextInputListener
{
  public:
    explicit SceneHost(RasterizerBase* rasterizer) : rasterizer(rasterizer) {}

    virtual void start(HWND window) = 0;
    virtual void stop() = 0;
    virtual void frame(HWND window, HDC dc) = 0;
    // Closes the window, or first asks for the password.
    virtual void requestClose(HWND window) = 0;
    virtual bool isSuspended() = 0;
    virtual void setSuspended(bool suspended) = 0;
    virtual void resize(int width, int height) = 0;

    // Not owned: the run mode creates and frees it through the plug-in.
    RasterizerBase* rasterizer;
};
