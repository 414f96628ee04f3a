#pragma once
#include "SceneHost.h"
#include "Vec3.h"

#include <memory>

class Nebula;

// The star-field scene: the stars round the black hole with everything they turn into, under
// the nebula sky. The camera follows a slow ellipse whose distance adapts to the frame rate,
// or chases a meteor. The nodes live in their kinds' lists; the runner owns the nebula, and
// the neighbour table while the scene runs.
class QuasmirScene : public SceneHost
{
  public:
    explicit QuasmirScene(RasterizerBase* rasterizer);
    ~QuasmirScene() override;

    void start(HWND window) override;
    void stop() override;
    void frame(HWND window, HDC dc) override;

    // The chase camera's view when one is flying and may be used, otherwise the path.
    void setQuasmirCamera();
    void cameraPath();

  private:
    void loadTextures();
    void createElements();
    void clearOrDim();
    void drawStarField();

    Vec3 cameraTarget = {};
    Vec3 cameraEye = {};
    Vec3 cameraUp = {};
    std::unique_ptr<Nebula> nebula;
};
