/*
 * Holds a front and a back RGB 565 buffer, each width times height pixels, with swap() flipping
 * which one is the front. buffer() first finishes any pending queued drawing, so what it returns
 * has every primitive in it; drawingTarget() returns the same pointer without waiting.
 * readRegion() reads through buffer(), so any copy it makes sees finished drawing.
 */
#include "FrameBuffers.h"

#include <cstring>

void FrameBuffers::allocate(int w, int h)
{
    width = w;
    height = h;
    for (auto& p : pixels)
        p.assign(static_cast<size_t>(w) * h, 0);
    // Both buffers start zeroed, with buffer 0 as the front.
    frontIndex = 0;
}

void FrameBuffers::release()
{
    width = 0;
    height = 0;
    for (auto& p : pixels)
        p = {};
}

std::uint16_t* FrameBuffers::buffer(int which)
{
    if (pending)
        pending->finish();
    return drawingTarget(which);
}

std::uint16_t* FrameBuffers::drawingTarget(int which)
{
    if (!isOpen())
        return nullptr;
    // Any value other than 0 selects the back buffer.
    return pixels[which == 0 ? frontIndex : 1 - frontIndex].data();
}

bool FrameBuffers::readRegion(int which, int x, int y, int w, int h, int strideBytes, void* out)
{
    // The bounds use x > width - w rather than x + w > width, so large values cannot overflow the
    // sum.
    if (!isOpen() || !out || x < 0 || y < 0 || w <= 0 || h <= 0 || x > width - w ||
        y > height - h || strideBytes < w * 2)
        return false;
    const std::uint16_t* source = buffer(which);
    auto* target = static_cast<unsigned char*>(out);
    for (int row = 0; row < h; ++row)
        std::memcpy(target + static_cast<size_t>(row) * strideBytes,
                    source + static_cast<size_t>(y + row) * width + x, static_cast<size_t>(w) * 2);
    return true;
}
