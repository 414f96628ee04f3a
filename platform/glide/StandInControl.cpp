/*
 * Each control acts on the card glideCard returns and does nothing when that is null; only
 * standInReset acts without a card.
 */
#include "StandInControl.h"

#include "GlideStandIn.h"

// Without a card there is nothing to control: the trace stays empty and every pixel reads 0.
void standInTraceStart()
{
    if (GlideStandIn* card = glideCard())
        card->trace.start();
}

const char* standInTraceText()
{
    GlideStandIn* card = glideCard();
    // The pointer is into the trace's own string, so it stays valid only while that string is left
    // unchanged.
    return card ? card->trace.lines().c_str() : "";
}

void standInReset()
{
    resetGlideStandIn();
}

void standInSetHardwareName(const char* name)
{
    if (GlideStandIn* card = glideCard())
        card->glide3.hardwareName = name ? name : "";
}

void standInRefuseOpen(int on)
{
    if (GlideStandIn* card = glideCard())
        card->refuseOpen = on != 0;
}

std::uint16_t standInFrontPixel(int x, int y)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    FrameBuffers& buffers = card->core.buffers;
    // Closed buffers and out-of-range coordinates return 0 before any index is formed; the buffer
    // is row-major, width pixels to a row.
    if (!buffers.isOpen() || x < 0 || y < 0 || x >= buffers.width || y >= buffers.height)
        return 0;
    return buffers.buffer(BufferFront)[static_cast<size_t>(y) * buffers.width + x];
}
