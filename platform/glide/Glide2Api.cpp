// glide2x.dll: the Glide 2 calls over the software core.
#include "Glide2Api.h"

#include "CardResolutions.h"
#include "GlideStandIn.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr const char* versionText = "2.46 software";
constexpr int maxLod = 8;
constexpr int largestSide = 256;
// The card's vertex registers keep 12 integer bits: coordinates wrap at 4096 pixels, so a
// snapping constant added by the caller falls away.
constexpr float registerSpan = 4096.0f;

GlideCore& core()
{
    return glideStandIn().core;
}

CallTrace& trace()
{
    return glideStandIn().trace;
}

float inRegister(float v)
{
    return v - registerSpan * std::floor(v / registerSpan);
}

CoreVertex toCoreVertex(const GrVertex& v)
{
    return {inRegister(v.x), inRegister(v.y), v.oow, v.r, v.g, v.b, v.a,
            v.tmuvtx[0].sow, v.tmuvtx[0].tow};
}

bool validLod(std::int32_t lod)
{
    return lod >= 0 && lod <= maxLod;
}

TextureShape shapeOf(const GrTexInfo* info)
{
    if (!info || !validLod(info->largeLod) || !validLod(info->smallLod))
        return {0, 0, TexelRgb565};
    return {largestSide >> info->largeLod, largestSide >> info->smallLod, info->format};
}
} // namespace

void GLIDE_CALL grGlideInit()
{
    trace().record("grGlideInit()");
}

void GLIDE_CALL grGlideShutdown()
{
    trace().record("grGlideShutdown()");
    waitBeforeShutdown();
    core().close();
    recordMonitor();
}

void GLIDE_CALL grGlideGetVersion(char version[grVersionTextSize])
{
    trace().record("grGlideGetVersion()");
    if (version)
        std::snprintf(version, grVersionTextSize, "%s", versionText);
}

void GLIDE_CALL grSstSelect(int which)
{
    trace().record("grSstSelect(%d)", which);
}

int GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution, std::int32_t refresh,
                            std::int32_t format, std::int32_t origin, int colourBuffers,
                            int auxBuffers)
{
    trace().record("grSstWinOpen(%d, %d, %d, %d, %d, %d)", resolution, refresh, format, origin,
                   colourBuffers, auxBuffers);
    const CardSize size = cardResolutionSize(resolution);
    if (glideStandIn().refuseOpen || colourBuffers != 2 ||
        !core().open(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), size.width,
                     size.height))
        return 0;
    core().origin = origin;
    recordMonitor();
    return 1;
}

void GLIDE_CALL grSstWinClose()
{
    trace().record("grSstWinClose()");
    core().close();
    recordMonitor();
}

int GLIDE_CALL grSstControl(std::uint32_t code)
{
    trace().record("grSstControl(%u)", code);
    if (code != GrControlActivate && code != GrControlDeactivate)
        return 0;
    core().cardShown = code == GrControlActivate;
    recordMonitor();
    return 1;
}

std::uint32_t GLIDE_CALL grSstScreenWidth()
{
    trace().record("grSstScreenWidth()");
    return static_cast<std::uint32_t>(core().buffers.width);
}

std::uint32_t GLIDE_CALL grSstScreenHeight()
{
    trace().record("grSstScreenHeight()");
    return static_cast<std::uint32_t>(core().buffers.height);
}

void GLIDE_CALL grClipWindow(std::uint32_t minX, std::uint32_t minY, std::uint32_t maxX,
                             std::uint32_t maxY)
{
    trace().record("grClipWindow(%u, %u, %u, %u)", minX, minY, maxX, maxY);
    core().clip = {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX),
                   static_cast<int>(maxY)};
}

void GLIDE_CALL grRenderBuffer(std::int32_t buffer)
{
    trace().record("grRenderBuffer(%d)", buffer);
    core().renderBuffer = buffer == BufferFront ? BufferFront : BufferBack;
}

std::uint32_t GLIDE_CALL grTexTextureMemRequired(std::uint32_t evenOdd, const GrTexInfo* info)
{
    trace().record("grTexTextureMemRequired(%u)", evenOdd);
    return TextureMemory::bytesRequired(shapeOf(info));
}

void GLIDE_CALL grTexDownloadMipMap(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                                    const GrTexInfo* info)
{
    trace().record("grTexDownloadMipMap(%d, 0x%X, %u, %d, %d, %d, 0x%X)", unit, start, evenOdd,
                   info ? info->smallLod : -1, info ? info->largeLod : -1,
                   info ? info->aspectRatio : -1, info ? info->format : 0);
    if (info)
        core().textures.download(start, shapeOf(info), info->data);
}

void GLIDE_CALL grTexSource(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                            const GrTexInfo* info)
{
    trace().record("grTexSource(%d, 0x%X, %u)", unit, start, evenOdd);
    core().textures.setSource(start, shapeOf(info));
}

void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha, std::uint16_t depth)
{
    trace().record("grBufferClear(0x%08X, %u, %u)", colour, alpha, depth);
    core().clear(colour, core().pipeline.state.colourMask);
}

void GLIDE_CALL grBufferSwap(int interval)
{
    trace().record("grBufferSwap(%d)", interval);
    core().swap();
}

int GLIDE_CALL grLfbReadRegion(std::int32_t buffer, std::uint32_t x, std::uint32_t y,
                               std::uint32_t width, std::uint32_t height, std::uint32_t stride,
                               void* out)
{
    trace().record("grLfbReadRegion(%d, %u, %u, %u, %u, %u)", buffer, x, y, width, height, stride);
    return core().buffers.readRegion(buffer, static_cast<int>(x), static_cast<int>(y),
                                     static_cast<int>(width), static_cast<int>(height),
                                     static_cast<int>(stride), out)
               ? 1
               : 0;
}

void GLIDE_CALL grDrawPoint(const GrVertex* vertex)
{
    trace().record("grDrawPoint()");
    if (vertex)
        core().drawPoint(toCoreVertex(*vertex));
}

// The stand-in draws smoothed points and lines as plain ones.
void GLIDE_CALL grAADrawPoint(const GrVertex* vertex)
{
    trace().record("grAADrawPoint()");
    if (vertex)
        core().drawPoint(toCoreVertex(*vertex));
}

void GLIDE_CALL grDrawLine(const GrVertex* a, const GrVertex* b)
{
    trace().record("grDrawLine()");
    if (a && b)
        core().drawLine(toCoreVertex(*a), toCoreVertex(*b));
}

void GLIDE_CALL grAADrawLine(const GrVertex* a, const GrVertex* b)
{
    trace().record("grAADrawLine()");
    if (a && b)
        core().drawLine(toCoreVertex(*a), toCoreVertex(*b));
}

void GLIDE_CALL grDrawPolygonVertexList(int count, const GrVertex* vertices)
{
    trace().record("grDrawPolygonVertexList(%d)", count);
    if (!vertices || count < 3)
        return;
    CoreVertex converted[GlideCore::maxPolygonVertices];
    const int n = count < GlideCore::maxPolygonVertices ? count : GlideCore::maxPolygonVertices;
    for (int i = 0; i < n; ++i)
        converted[i] = toCoreVertex(vertices[i]);
    core().drawPolygon(n, converted);
}
