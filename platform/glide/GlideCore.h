#pragma once
#include "DrawQueue.h"
#include "FrameBuffers.h"
#include "PixelPipeline.h"
#include "PolygonSetup.h"
#include "TextureMemory.h"

#include <windows.h>

// The card the stand-in imitates: one window, two colour buffers, one texture unit. While the
// card is shown it presents the front buffer into the window at every swap, as a card takes
// over the monitor; hidden, the desktop picture stays and the program copies frames itself.
// Primitives are set up as they come and drawn by bands on worker threads when the picture is
// needed: at a swap, a read of the buffers, or when the window closes.
class GlideCore : private FrameBuffers::PendingDrawing
{
  public:
    static constexpr int maxPolygonVertices = ::maxPolygonVertices;

    GlideCore();
    GlideCore(const GlideCore&) = delete;
    GlideCore& operator=(const GlideCore&) = delete;
    ~GlideCore();

    // False when the size is empty; an open window is replaced.
    bool open(HWND target, int width, int height);
    void close();
    bool isOpen() const { return buffers.isOpen(); }
    void clear(std::uint32_t argb, bool colourMask);
    void swap();
    // Vertices in window pixels of the current origin; extra polygon vertices are dropped, and a
    // polygon with a vertex beyond the grid's reach, or with fewer than three, is not drawn.
    void drawPolygon(int count, const CoreVertex* vertices);
    void drawLine(const CoreVertex& a, const CoreVertex& b);
    void drawPoint(const CoreVertex& a);
    // Draws everything queued.
    void finish() override;

    FrameBuffers buffers;
    TextureMemory textures;
    PixelPipeline pipeline;
    HWND window = nullptr;
    int origin = OriginUpperLeft;
    int renderBuffer = BufferBack;
    ClipRect clip = {};
    bool cardShown = true;

  private:
    // The queued shade of the current state; -1 when the colour mask keeps every pixel.
    int currentShade();
    ClipRect writable() const;
    std::uint16_t* drawingTarget();
    CoreVertex toRows(const CoreVertex& v) const;
    void makeRoom();
    // Each fan triangle from the first vertex as a triangle of its own.
    void drawFan(const GridVertex* grid, int count);

    DrawQueue queue;
    // What the last queued shade was prepared from.
    PipelineState shadeState;
    const DecodedTexture* shadeTexture = nullptr;
    int shadeIndex = -1;
};
