#include "StandInControl.h"

#include "GlideStandIn.h"

void standInTraceStart()
{
    glideStandIn().trace.start();
}

const char* standInTraceText()
{
    return glideStandIn().trace.lines().c_str();
}

void standInReset()
{
    resetGlideStandIn();
}

void standInSetHardwareName(const char* name)
{
    glideStandIn().glide3.hardwareName = name ? name : "";
}

void standInRefuseOpen(int on)
{
    glideStandIn().refuseOpen = on != 0;
}

std::uint16_t standInFrontPixel(int x, int y)
{
    FrameBuffers& buffers = glideStandIn().core.buffers;
    if (!buffers.isOpen() || x < 0 || y < 0 || x >= buffers.width || y >= buffers.height)
        return 0;
    return buffers.buffer(BufferFront)[static_cast<size_t>(y) * buffers.width + x];
}
