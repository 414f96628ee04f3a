#pragma once
#include "SceneHost.h"

#include <memory>

class Nebula;

// The lights scene: the nebula for the sky and the swarms of creatures the Marvane settings ask
// for, drawn every frame in a fixed order. The elements live in their class lists for the rest
// of the process; the runner owns only the nebula.
class MarvaneScene : public SceneHost
{
  public:
    explicit MarvaneScene(RasterizerBase* rasterizer);
    ~MarvaneScene() override;

    void start(HWND window) override;
    void frame(HWND window, HDC dc) override;

    // The static eye, or the creature tracker's view; the sky pass sees wider and farther.
    void setSceneCamera(bool skyPass);

  private:
    void loadTextures();
    void createElements();
    void clearOrDim();

    std::unique_ptr<Nebula> nebula;
};
