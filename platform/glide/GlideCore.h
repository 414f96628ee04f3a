#pragma once
#include "FrameBuffers.h"
#include "PixelPipeline.h"
#include "SoftwareRasterizer.h"
#include "TextureMemory.h"

#include <windows.h>

// The card the stand-in imitates: one window, two colour buffers, one texture unit. While the
// card is shown it presents the front buffer into the window at every swap, as a card takes
// over the monitor; hidden, the desktop picture stays and the program copies frames itself.
class GlideCore
{
  public:
    static constexpr int maxPolygonVertices = 32;

    // False when the size is empty; an open window is replaced.
    bool open(HWND target, int width, int height);
    void close();
    bool isOpen() const { return buffers.isOpen(); }
    void clear(std::uint32_t argb, bool colourMask);
    void swap();
    // Vertices in window pixels of the current origin; extra polygon vertices are dropped.
    void drawPolygon(int count, const CoreVertex* vertices);
    void drawLine(const CoreVertex& a, const CoreVertex& b);
    void drawPoint(const CoreVertex& a);

    FrameBuffers buffers;
    TextureMemory textures;
    PixelPipeline pipeline;
    HWND window = nullptr;
    int origin = OriginUpperLeft;
    int renderBuffer = BufferBack;
    ClipRect clip = {};
    bool cardShown = true;

  private:
    RenderTarget target();
    CoreVertex toRows(const CoreVertex& v) const;
};
