/*
 * Sets each primitive up on the calling thread against the writable part of the clip window. It
 * then queues the primitive with the index of a shade prepared from the pipeline state and
 * texture, and worker threads draw it. Before a shade is queued, the queue is drained if full;
 * finish drains it and forgets the cached shade, so every queued primitive refers to a shade
 * queued alongside it. Swapping, reopening and closing all call finish first.
 */
#include "GlideCore.h"

#include "LineSetup.h"
#include "Pixel565.h"
#include "PolygonSetup.h"
#include "TriangleSetup.h"
#include "WindowPresenter.h"

#include <algorithm>

GlideCore::GlideCore()
{
    // Lets the buffers have queued drawing finished before their pixels are read.
    buffers.setPendingDrawing(this);
}

GlideCore::~GlideCore()
{
    // Stops the worker threads while every member they use still exists.
    queue.stopWorkers();
}

bool GlideCore::open(HWND target, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // Work queued for an earlier window is drawn before its buffers are replaced.
    finish();
    window = target;
    buffers.allocate(width, height);
    queue.resize(width, height);
    queue.startWorkers();
    clip = {0, 0, width, height};
    origin = OriginUpperLeft;
    renderBuffer = BufferBack;
    cardShown = true;
    return true;
}

void GlideCore::close()
{
    finish();
    queue.stopWorkers();
    buffers.release();
    window = nullptr;
}

void GlideCore::finish()
{
    queue.finish();
    // The shades went with the queue, so the next primitive queues a fresh one.
    shadeIndex = -1;
    textures.releaseRetired();
}

void GlideCore::clear(std::uint32_t argb, bool colourMask)
{
    std::uint16_t* pixels = drawingTarget();
    ClearSetup c = {writable(), {}};
    if (!pixels || !colourMask || c.rect.minX >= c.rect.maxX || c.rect.minY >= c.rect.maxY)
        return;
    // Alpha is dropped: 0x80336699 gives red 0x33, green 0x66 and blue 0x99.
    const Colour8 colour = {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255),
                            static_cast<int>(argb & 255)};
    const bool dithered = pipeline.state.dither != DitherOff;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            c.pattern[y][x] = pack565(colour, dithered ? ditherThreshold(x, y) : 8);
    makeRoom();
    queue.addClear(c, pixels);
}

void GlideCore::swap()
{
    finish();
    buffers.swap();
    if (cardShown)
        presentToWindow(window, buffers.buffer(BufferFront), buffers.width, buffers.height);
}

int GlideCore::currentShade()
{
    if (!pipeline.state.colourMask)
        return -1;
    const DecodedTexture* texture = pipeline.needsTexture() ? textures.decodedSource() : nullptr;
    // Unchanged state and texture reuse the last shade.
    if (shadeIndex >= 0 && pipeline.state == shadeState && texture == shadeTexture)
        return shadeIndex;
    shadeState = pipeline.state;
    shadeTexture = texture;
    shadeIndex = queue.addShade(pipeline.prepare(texture));
    return shadeIndex;
}

ClipRect GlideCore::writable() const
{
    // Example: a clip of 0,0 to 800,600 on a 640 by 480 buffer writes 0,0 to 640,480.
    return {std::max(clip.minX, 0), std::max(clip.minY, 0), std::min(clip.maxX, buffers.width),
            std::min(clip.maxY, buffers.height)};
}

std::uint16_t* GlideCore::drawingTarget()
{
    return buffers.drawingTarget(renderBuffer);
}

CoreVertex GlideCore::toRows(const CoreVertex& v) const
{
    CoreVertex out = v;
    // With a 480-row buffer, y 10 becomes row 470.
    if (origin == OriginLowerLeft)
        out.y = static_cast<float>(buffers.height) - v.y;
    return out;
}

// A full queue is drawn first; its shades go with it.
void GlideCore::makeRoom()
{
    if (queue.isFull())
        finish();
}

void GlideCore::drawPolygon(int count, const CoreVertex* vertices)
{
    if (!isOpen() || count < 3)
        return;
    CoreVertex rows[maxPolygonVertices];
    GridVertex grid[maxPolygonVertices];
    const int n = std::min(count, maxPolygonVertices);
    for (int i = 0; i < n; ++i) {
        rows[i] = toRows(vertices[i]);
        grid[i].vertex = &rows[i];
        // One vertex out of reach drops the whole polygon.
        if (!snapToGrid(rows[i].x, rows[i].y, &grid[i].at))
            return;
    }
    // Shapes the fan covers are drawn as separate triangles.
    if (fanFillsShape(grid, n)) {
        drawFan(grid, n);
        return;
    }
    PolygonSetup p;
    if (!setUpPolygon(grid, n, writable(), &p))
        return;
    makeRoom();
    const int shade = currentShade();
    if (shade >= 0)
        queue.addPolygon(p, shade, drawingTarget());
}

void GlideCore::drawFan(const GridVertex* grid, int count)
{
    const ClipRect bounds = writable();
    TriangleSetup t;
    for (int k = 0; k + 2 < count; ++k) {
        // A triangle that sets up to nothing is skipped, and the rest of the fan still draws.
        if (!setUpTriangle(grid[0], grid[k + 1], grid[k + 2], bounds, &t))
            continue;
        makeRoom();
        const int shade = currentShade();
        // A masked colour holds for the whole fan.
        if (shade < 0)
            return;
        queue.addTriangle(t, shade, drawingTarget());
    }
}

void GlideCore::drawLine(const CoreVertex& a, const CoreVertex& b)
{
    LineSetup l;
    if (!isOpen() || !setUpLine(toRows(a), toRows(b), writable(), &l))
        return;
    makeRoom();
    const int shade = currentShade();
    if (shade >= 0)
        queue.addLine(l, shade, drawingTarget());
}

void GlideCore::drawPoint(const CoreVertex& a)
{
    PointSetup p;
    if (!isOpen() || !setUpPoint(toRows(a), writable(), &p))
        return;
    makeRoom();
    const int shade = currentShade();
    if (shade >= 0)
        queue.addPoint(p, shade, drawingTarget());
}
