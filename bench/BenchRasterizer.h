#pragma once
#include "RasterizerBase.h"

// A rasterizer without a device that keeps its matrices as a plug-in does, so selection and
// billboards see a real camera; every draw is dropped.
class BenchRasterizer : public RasterizerBase
{
  public:
    BenchRasterizer();

    void setCamera(const Vec3* eye, const Vec3* target, const Vec3* up, float fieldOfView,
                   float zNear, float zFar) override;
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override;
    int getTextureMemory() override { return 64; }
};
