#pragma once
#include "RasterizerBase.h"
#include "TextureNameMap.h"

#include <windows.h>

// The rasterizer of mv_ogl_rast: OpenGL 1.1 in immediate mode on a WGL context made on the
// saver window's device context. Every transform, 3-D or 2-D, is one clip matrix
// (projection x view x world) in OpenGL's projection matrix, as the other plug-ins use it.
class OpenGlRasterizer : public RasterizerBase
{
  public:
    explicit OpenGlRasterizer(bool fullScreen);
    ~OpenGlRasterizer() override;

    void open(HWND target) override;
    void close() override;
    void clear(bool colour, float r, float g, float b, float a, bool depth,
               float depthValue) override;
    void setCamera(const Vec3* eye, const Vec3* target, const Vec3* up, float fieldOfView,
                   float zNear, float zFar) override;
    void set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                         float unused1) override;
    void setViewport(int x, int y, int width, int height) override;
    void endFrame() override;
    void enable(int feature) override;
    void disable(int feature) override;
    void beginPrimitives(int kind) override;
    void endPrimitives() override;
    void drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c) override;
    void drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c) override;
    void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                          const Vertex* d) override;
    void drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d) override;
    void drawTexturedLine(const Vertex* a, const Vertex* b) override;
    void drawLine(const Vertex* a, const Vertex* b) override;
    void drawPoint(const Vertex* a) override;
    void setBlend(int sourceFactor, int destinationFactor) override;
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override;
    void setParameter(int key, float value) override;
    void selectTexture(int stage, int textureId, int environmentMode) override;
    int getMaxTextureSize() override;
    const char* getDescription() override;
    void setWorldMatrix(Matrix4 world) override;
    int getTextureMemory() override;

    unsigned glTextureName(int textureId);

  private:
    void setupPixelFormat();
    void createContext();
    void loadClipMatrix();
    void releaseContext();

    HDC deviceContext = nullptr;
    HGLRC glContext = nullptr;
    TextureNameMap textureNames;
    // Vendor, renderer and version; Mesa's strings alone run past a hundred characters.
    char description[1024] = {};
};
