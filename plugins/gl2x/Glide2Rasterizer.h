#pragma once
#include "ClipPolygon.h"
#include "Glide2Api.h"
#include "GlideRasterizer.h"

#include <cstdint>

// The rasterizer of mv_gl2x_rast, over Glide 2: always window coordinates mapped by this
// plug-in, a fixed list of resolutions, every card alike, and every frame in a window copied
// into it.
class Glide2Rasterizer : public GlideRasterizer
{
  public:
    explicit Glide2Rasterizer(bool fullScreen);
    ~Glide2Rasterizer() override;

    int enumDisplayModes() override;
    LRESULT sendPreferredDisplayMode(HWND target) override;
    void open(HWND target) override;
    void close() override;
    void clear(bool colour, float r, float g, float b, float a, bool depth,
               float depthValue) override;
    void setViewport(int x, int y, int width, int height) override;
    void setPassThrough(bool on) override;
    int getMaxTextureSize() override;
    const char* getDescription() override;
    int getTextureMemory() override;

    bool antialiasing = false;
    int cardType = -1;

  protected:
    void emitPolygon(int count, float** records) override;
    void emitLine(float* a, float* b) override;
    void emitPoint(float* record) override;
    void bufferSwap(int interval) override;
    bool readFrontBuffer(int width, int height, std::uint16_t* out) override;
    void colourCombine(int function, int factor, int local, int other) override;
    void ditherMode(int mode) override;
    void enableSmoothing() override;
    void disableSmoothing() override;
    void alphaBlendFunction(int source, int destination) override;
    std::int32_t textureFormatFor(int imageType) override;
    std::uint32_t textureMemRequired(const GlideTextureDescription& d) override;
    void downloadMipMap(std::uint32_t start, const GlideTextureDescription& d) override;
    void textureSource(std::uint32_t start, const GlideTextureDescription& d) override;

  private:
    void setFixedState();
    void toGrVertices(int count, float** records);

    // Room for every vertex the clipper can leave.
    GrVertex vertices[clipMaxVertices] = {};
    // "3Dfx Interactive (Glide <version>)".
    char description[160] = {};
};
