#pragma once
#include "RasterizerBase.h"
#include <string>
#include <vector>

// One device call as the recording rasterizer received it.
struct RecordedCall
{
    std::string name;
    // Integer, boolean and float arguments in order.
    std::vector<float> numbers;
    std::vector<Vertex> vertices;
    // The image of createTexture: width, height, bits and a copy of the bytes of level 0.
    int imageWidth = 0;
    int imageHeight = 0;
    int imageBits = 0;
    std::vector<unsigned char> imagePixels;

    // "name(n1, n2, ...)" with the vertex count when there are vertices; for readable tests.
    std::string describe() const;
};

// A rasterizer without a device: it records every device call with its arguments and keeps the
// matrices as a plug-in does, so scene and host logic can be tested without a window. In select
// mode the draw slots are recorded and then routed to selection, as a plug-in routes them.
class RecordingRasterizer : public RasterizerBase
{
  public:
    RecordingRasterizer(int width = 640, int height = 480);

    void setViewportSize(int width, int height);
    // The descriptions of every call so far, in order.
    std::vector<std::string> describeCalls() const;
    void forgetCalls() { calls.clear(); }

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
    void setPassThrough(bool on) override;
    int getMaxTextureSize() override { return maxTextureSize; }
    const char* getDescription() override { return "Recording rasterizer"; }
    void setWorldMatrix(Matrix4 world) override;
    int getTextureMemory() override { return textureMemory; }

    std::vector<RecordedCall> calls;
    int maxTextureSize = 256;
    int textureMemory = 4 * 1024 * 1024;

  private:
    RecordedCall& record(const char* name, std::vector<float> numbers);
    void addVertices(RecordedCall& call, std::initializer_list<const Vertex*> vertices);
    void updateClipMatrix();
};
