/*
 * Gives the device-less rasterizer a fixed 1024 x 768 viewport, rebuilds its clip matrix as
 * projection times (view times world) whenever the camera is set, and accepts texture uploads
 * without keeping anything.
 */
#include "BenchRasterizer.h"

namespace {
constexpr float benchWidth = 1024.0f;
constexpr float benchHeight = 768.0f;
} // namespace

BenchRasterizer::BenchRasterizer()
{
    viewportWidth = benchWidth;
    viewportHeight = benchHeight;
}

void BenchRasterizer::setCamera(const Vec3* eye, const Vec3* target, const Vec3* up,
                                float fieldOfView, float zNear, float zFar)
{
    Matrix4 built;
    perspective(&built, fieldOfView, zNear, zFar);
    lookAt(&built, eye, target, up);
    Matrix4 viewWorld;
    // The view-world product comes first so that the projection is applied last, as in clip =
    // projection × view × world.
    matrixMultiply(&viewWorld, &viewMatrix, &worldMatrix);
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewWorld);
}

void BenchRasterizer::createTexture(int, int, Image*, int, int, int, int) {}
