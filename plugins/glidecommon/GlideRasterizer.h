#pragma once
#include "GlideTextureStore.h"
#include "RasterizerBase.h"

#include <cstdint>
#include <memory>

// A vertex on its way to Glide: x, y, z, w in clip space, r, g, b, a, s, t, and the place of
// 1 / w for window coordinates. The clipper interpolates the first 10 (8 without texturing).
constexpr int glideRecordFloats = 11;
constexpr int glideRecordTextured = 10;
constexpr int glideRecordUntextured = 8;

// What the Glide 3 and Glide 2 rasterizers share: the matrix chain with the y axis turned over
// for Glide's upper-left origin, transformation and clipping on the processor, the resolution
// table, the blend map, the texture store and the copy of finished frames into a window.
// The derived classes make the calls of their own Glide interface.
class GlideRasterizer : public RasterizerBase
{
  public:
    GlideRasterizer(bool fullScreen, const GlideTextureRules& rules);

    int setDisplayModeByIndex(int index) override;
    int setDisplayMode(int width, int height, int bits) override;
    void setCamera(const Vec3* eye, const Vec3* target, const Vec3* up, float fieldOfView,
                   float zNear, float zFar) override;
    void set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                         float unused1) override;
    void setWorldMatrix(Matrix4 world) override;
    void endFrame() override;
    void enable(int feature) override;
    void disable(int feature) override;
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
    void selectTexture(int stage, int textureId, int environmentMode) override;

    // Reads the frame just swapped back from the card and shows it in the window with GDI.
    void copyFrameToWindow();

    bool texturing = false;
    bool copyToWindow = false;
    GlideTextureStore textures;
    int currentTexture = 0;
    int currentTextureMode = TextureModulate;
    // The texture selected last was refused: while texturing is on nothing is drawn.
    bool selectedTextureRefused = false;
    float cardWidth = 0.0f;
    float cardHeight = 0.0f;
    // width x height pixels of 16 bits; released whenever the drawing size changes.
    std::unique_ptr<std::uint16_t[]> readBackBuffer;

  protected:
    // The Glide calls that differ between the interfaces.
    virtual void emitPolygon(int count, float** records) = 0;
    // The clipper hands a segment back as a closed outline, its ends first: a segment cut at
    // both ends comes back as four vertices, out and back, so only the first two are drawn.
    virtual void emitLine(float* a, float* b) = 0;
    virtual void emitPoint(float* record) = 0;
    virtual void bufferSwap(int interval) = 0;
    virtual bool readFrontBuffer(int width, int height, std::uint16_t* out) = 0;
    virtual void colourCombine(int function, int factor, int local, int other) = 0;
    virtual void ditherMode(int mode) = 0;
    virtual void enableSmoothing() = 0;
    virtual void disableSmoothing() = 0;
    virtual void alphaBlendFunction(int source, int destination) = 0;
    virtual std::int32_t textureFormatFor(int imageType) = 0;
    virtual std::uint32_t textureMemRequired(const GlideTextureDescription& d) = 0;
    virtual void downloadMipMap(std::uint32_t start, const GlideTextureDescription& d) = 0;
    virtual void textureSource(std::uint32_t start, const GlideTextureDescription& d) = 0;

    // A * 2^24 + R * 2^16 + G * 2^8 + B, each channel clamped to 0..1, times 255, cut to an
    // integer.
    static std::uint32_t clearColour(float r, float g, float b, float a);
    // The window as the 32-bit handle Glide takes.
    static std::uint32_t windowHandle(HWND window);
    // Stores a new drawing size and drops the read-back buffer that no longer fits it.
    void storeDrawingSize(int width, int height);
    // The settings' "Framerate Mode", the swap interval.
    int swapInterval() const;
    // The open steps both interfaces share once their window is open.
    void resetTextureState(std::uint32_t minAddress, std::uint32_t maxAddress);
    int drawingWidth() const { return static_cast<int>(viewportWidth); }
    int drawingHeight() const { return static_cast<int>(viewportHeight); }

  private:
    void updateClipMatrix();
    void toRecord(const Vertex* v, bool textured, float* record) const;
    void drawClipped(int count, const Vertex* const* vertices, bool textured, bool polygon);
    bool storeTexture(int textureId, int mipMode, Image* image);
    // Texturing on with a refused texture selected: the card would use a stale one.
    bool textureUnavailable() const { return texturing && selectedTextureRefused; }
    void convertTexels(Image* image, const MipChain& chain, std::int32_t format, unsigned char* out,
                       std::uint32_t size);

    float records[4][glideRecordFloats] = {};
};
