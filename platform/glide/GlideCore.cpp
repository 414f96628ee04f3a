#include "GlideCore.h"

#include "Pixel565.h"
#include "WindowPresenter.h"

#include <algorithm>

bool GlideCore::open(HWND target, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    window = target;
    buffers.allocate(width, height);
    clip = {0, 0, width, height};
    origin = OriginUpperLeft;
    renderBuffer = BufferBack;
    cardShown = true;
    return true;
}

void GlideCore::close()
{
    buffers.release();
    window = nullptr;
}

void GlideCore::clear(std::uint32_t argb, bool colourMask)
{
    std::uint16_t* pixels = buffers.buffer(renderBuffer);
    if (!pixels || !colourMask)
        return;
    const Colour8 c = {static_cast<int>(argb >> 16 & 255), static_cast<int>(argb >> 8 & 255),
                       static_cast<int>(argb & 255)};
    const int x0 = std::max(clip.minX, 0);
    const int x1 = std::min(clip.maxX, buffers.width);
    const int y0 = std::max(clip.minY, 0);
    const int y1 = std::min(clip.maxY, buffers.height);
    const bool dithered = pipeline.state.dither != DitherOff;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels[static_cast<size_t>(y) * buffers.width + x] =
                pack565(c, dithered ? ditherThreshold(x, y) : 8);
}

void GlideCore::swap()
{
    buffers.swap();
    if (cardShown)
        presentToWindow(window, buffers.buffer(BufferFront), buffers.width, buffers.height);
}

RenderTarget GlideCore::target()
{
    return {buffers.buffer(renderBuffer),
            buffers.width,
            buffers.height,
            clip,
            &pipeline,
            &textures,
            pipeline.needsTexture() && textures.hasSource()};
}

CoreVertex GlideCore::toRows(const CoreVertex& v) const
{
    CoreVertex out = v;
    if (origin == OriginLowerLeft)
        out.y = static_cast<float>(buffers.height) - v.y;
    return out;
}

void GlideCore::drawPolygon(int count, const CoreVertex* vertices)
{
    if (!isOpen())
        return;
    CoreVertex rows[maxPolygonVertices];
    const int n = std::min(count, maxPolygonVertices);
    for (int i = 0; i < n; ++i)
        rows[i] = toRows(vertices[i]);
    SoftwareRasterizer::polygon(target(), n, rows);
}

void GlideCore::drawLine(const CoreVertex& a, const CoreVertex& b)
{
    if (isOpen())
        SoftwareRasterizer::line(target(), toRows(a), toRows(b));
}

void GlideCore::drawPoint(const CoreVertex& a)
{
    if (isOpen())
        SoftwareRasterizer::point(target(), toRows(a));
}
