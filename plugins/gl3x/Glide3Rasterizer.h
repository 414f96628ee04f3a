#pragma once
#include "GlideRasterizer.h"

#include <cstdint>

// The rasterizer of mv_gl3x_rast, over Glide 3. Voodoo Graphics and Voodoo Rush take window
// coordinates, so this plug-in divides and maps their vertices itself; the other cards take
// clip coordinates. Voodoo Graphics and Voodoo2 show only on the monitor: in a window every
// frame is read back and copied into it.
class Glide3Rasterizer : public GlideRasterizer
{
  public:
    explicit Glide3Rasterizer(bool fullScreen);
    ~Glide3Rasterizer() override;

    int enumDisplayModes() override;
    void open(HWND target) override;
    void close() override;
    void clear(bool colour, float r, float g, float b, float a, bool depth,
               float depthValue) override;
    void setViewport(int x, int y, int width, int height) override;
    void setPassThrough(bool on) override;
    int getMaxTextureSize() override;
    const char* getDescription() override;
    int getTextureMemory() override;

    std::uint32_t context = 0;
    int cardType = 0;
    bool windowCoordinates = false;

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
    void chooseResolution();
    void declareVertexLayout();
    void setFixedState();
    void toWindowCoordinates(int count, float** records) const;

    // Vendor, hardware, renderer and version.
    char description[512] = {};
};
