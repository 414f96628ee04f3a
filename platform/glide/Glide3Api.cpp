// glide3x.dll: the Glide 3 calls over the software core.
#include "Glide3Api.h"

#include "CardResolutions.h"
#include "GlideStandIn.h"

#include <cstring>

namespace {
constexpr const char* vendorName = "Marvane software card";
constexpr const char* rendererName = "Glide";
constexpr const char* versionName = "3.0";
constexpr GrContext openContext = 1;
constexpr std::int32_t maxTextureSide = 256;
constexpr int maxLod = 8;

GlideCore& core()
{
    return glideStandIn().core;
}

Glide3Settings& settings()
{
    return glideStandIn().glide3;
}

CallTrace& trace()
{
    return glideStandIn().trace;
}

float fieldOf(const void* record, int offset, int index, float otherwise)
{
    if (offset < 0)
        return otherwise;
    float value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset + 4 * index,
                sizeof value);
    return value;
}

// Clip coordinates: colour 0..1 and texture coordinates 0..1; the card divides and maps them
// to the viewport. Window coordinates: pixels, colour 0..255, s and t already divided.
CoreVertex toCoreVertex(const void* record)
{
    const Glide3Settings& s = settings();
    const VertexLayout& l = s.layout;
    const float x = fieldOf(record, l.xy, 0, 0.0f);
    const float y = fieldOf(record, l.xy, 1, 0.0f);
    CoreVertex v = {x,
                    y,
                    fieldOf(record, l.q, 0, 1.0f),
                    fieldOf(record, l.rgb, 0, 0.0f),
                    fieldOf(record, l.rgb, 1, 0.0f),
                    fieldOf(record, l.rgb, 2, 0.0f),
                    fieldOf(record, l.a, 0, 0.0f),
                    fieldOf(record, l.st0, 0, 0.0f),
                    fieldOf(record, l.st0, 1, 0.0f)};
    if (!s.clipCoordinates)
        return v;
    const float w = fieldOf(record, l.w, 0, 1.0f);
    const float oow = w != 0.0f ? 1.0f / w : 0.0f;
    v.x = (x * oow + 1.0f) * s.viewportWidth * 0.5f + s.viewportX;
    v.y = (y * oow + 1.0f) * s.viewportHeight * 0.5f + s.viewportY;
    v.oow = oow;
    v.r *= 255.0f;
    v.g *= 255.0f;
    v.b *= 255.0f;
    v.a *= 255.0f;
    v.sow *= 256.0f * oow;
    v.tow *= 256.0f * oow;
    return v;
}

bool validLod(std::int32_t lod)
{
    return lod >= 0 && lod <= maxLod;
}

TextureShape shapeOf(const GrTexInfo* info)
{
    if (!info || !validLod(info->largeLodLog2) || !validLod(info->smallLodLog2))
        return {0, 0, TexelRgb565};
    return {1 << info->largeLodLog2, 1 << info->smallLodLog2, info->format};
}

bool matches(std::int32_t wanted, std::int32_t value)
{
    return wanted == grAnyValue || wanted == value;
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

void GLIDE_CALL grSstSelect(int which)
{
    trace().record("grSstSelect(%d)", which);
}

GrContext GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution,
                                  std::int32_t refresh, std::int32_t format, std::int32_t origin,
                                  int colourBuffers, int auxBuffers)
{
    trace().record("grSstWinOpen(%d, %d, %d, %d, %d, %d)", resolution, refresh, format, origin,
                   colourBuffers, auxBuffers);
    const CardSize size = cardResolutionSize(resolution);
    if (glideStandIn().refuseOpen || colourBuffers != 2 ||
        !core().open(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), size.width,
                     size.height))
        return 0;
    core().origin = origin;
    Glide3Settings& s = settings();
    s.viewportX = 0.0f;
    s.viewportY = 0.0f;
    s.viewportWidth = static_cast<float>(size.width);
    s.viewportHeight = static_cast<float>(size.height);
    recordMonitor();
    return openContext;
}

int GLIDE_CALL grSstWinClose(GrContext context)
{
    trace().record("grSstWinClose(%u)", context);
    if (context != openContext || !core().isOpen())
        return 0;
    core().close();
    recordMonitor();
    return 1;
}

void GLIDE_CALL grSstOrigin(std::int32_t origin)
{
    trace().record("grSstOrigin(%d)", origin);
    core().origin = origin;
}

std::uint32_t GLIDE_CALL grGet(std::uint32_t name, std::uint32_t length, std::int32_t* values)
{
    trace().record("grGet(0x%X, %u)", name, length);
    if (!values)
        return 0;
    if (name == GrQueryViewport && length >= 16) {
        const std::int32_t viewport[4] = {0, 0, core().buffers.width, core().buffers.height};
        std::memcpy(values, viewport, sizeof viewport);
        return sizeof viewport;
    }
    if (length < 4)
        return 0;
    switch (name) {
    case GrQueryMaxTextureSize:
        values[0] = maxTextureSide;
        return 4;
    case GrQueryTextureMemory:
        values[0] = static_cast<std::int32_t>(TextureMemory::size);
        return 4;
    case GrQueryUnifiedMemory:
        values[0] = 0;
        return 4;
    default:
        return 0;
    }
}

const char* GLIDE_CALL grGetString(std::uint32_t name)
{
    trace().record("grGetString(0x%X)", name);
    switch (name) {
    case GrStringHardware:
        return settings().hardwareName.c_str();
    case GrStringRenderer:
        return rendererName;
    case GrStringVendor:
        return vendorName;
    case GrStringVersion:
        return versionName;
    default:
        return "";
    }
}

std::int32_t GLIDE_CALL grQueryResolutions(const GrResolution* pattern, GrResolution* output)
{
    trace().record("grQueryResolutions(%s)", output ? "list" : "size");
    if (!pattern)
        return 0;
    int count = 0;
    const int* listed = listedCardResolutions(&count);
    std::int32_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const GrResolution entry = {listed[i], 0, 2, 0};
        if (!matches(pattern->resolution, entry.resolution) ||
            !matches(pattern->refresh, entry.refresh) ||
            !matches(pattern->numColourBuffers, entry.numColourBuffers) ||
            !matches(pattern->numAuxBuffers, entry.numAuxBuffers))
            continue;
        if (output)
            output[bytes / sizeof(GrResolution)] = entry;
        bytes += sizeof(GrResolution);
    }
    return bytes;
}

void GLIDE_CALL grCoordinateSpace(std::uint32_t space)
{
    trace().record("grCoordinateSpace(%u)", space);
    settings().clipCoordinates = space == GrClipCoordinates;
}

void GLIDE_CALL grViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    trace().record("grViewport(%d, %d, %d, %d)", x, y, width, height);
    Glide3Settings& s = settings();
    s.viewportX = static_cast<float>(x);
    s.viewportY = static_cast<float>(y);
    s.viewportWidth = static_cast<float>(width);
    s.viewportHeight = static_cast<float>(height);
}

void GLIDE_CALL grClipWindow(std::uint32_t minX, std::uint32_t minY, std::uint32_t maxX,
                             std::uint32_t maxY)
{
    trace().record("grClipWindow(%u, %u, %u, %u)", minX, minY, maxX, maxY);
    core().clip = {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX),
                   static_cast<int>(maxY)};
}

void GLIDE_CALL grVertexLayout(std::uint32_t parameter, std::int32_t offset, std::uint32_t mode)
{
    trace().record("grVertexLayout(0x%X, %d, %u)", parameter, offset, mode);
    VertexLayout& l = settings().layout;
    const int at = mode == grParamEnable ? offset : -1;
    switch (parameter) {
    case GrParamXy:
        l.xy = at;
        break;
    case GrParamZ:
        l.z = at;
        break;
    case GrParamW:
        l.w = at;
        break;
    case GrParamQ:
        l.q = at;
        break;
    case GrParamA:
        l.a = at;
        break;
    case GrParamRgb:
        l.rgb = at;
        break;
    case GrParamSt0:
        l.st0 = at;
        break;
    default:
        break;
    }
}

void GLIDE_CALL grEnable(std::uint32_t mode)
{
    trace().record("grEnable(%u)", mode);
    if (mode != GrModePassThrough)
        return;
    core().cardShown = true;
    recordMonitor();
}

void GLIDE_CALL grDisable(std::uint32_t mode)
{
    trace().record("grDisable(%u)", mode);
    if (mode != GrModePassThrough)
        return;
    core().cardShown = false;
    recordMonitor();
}

void GLIDE_CALL grRenderBuffer(std::int32_t buffer)
{
    trace().record("grRenderBuffer(%d)", buffer);
    core().renderBuffer = buffer == BufferFront ? BufferFront : BufferBack;
}

void GLIDE_CALL grDepthRange(float nearValue, float farValue)
{
    trace().record("grDepthRange(%g, %g)", nearValue, farValue);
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
                   info ? info->smallLodLog2 : -1, info ? info->largeLodLog2 : -1,
                   info ? info->aspectRatioLog2 : -1, info ? info->format : 0);
    if (info)
        core().textures.download(start, shapeOf(info), info->data);
}

void GLIDE_CALL grTexSource(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                            const GrTexInfo* info)
{
    trace().record("grTexSource(%d, 0x%X, %u)", unit, start, evenOdd);
    core().textures.setSource(start, shapeOf(info));
}

void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha, std::uint32_t depth)
{
    trace().record("grBufferClear(0x%08X, %u, %u)", colour, alpha, depth);
    core().clear(colour, core().pipeline.state.colourMask);
}

void GLIDE_CALL grBufferSwap(std::uint32_t interval)
{
    trace().record("grBufferSwap(%u)", interval);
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

void GLIDE_CALL grDrawPoint(const void* vertex)
{
    trace().record("grDrawPoint()");
    if (vertex)
        core().drawPoint(toCoreVertex(vertex));
}

void GLIDE_CALL grDrawVertexArray(std::uint32_t mode, std::uint32_t count, void* pointers)
{
    trace().record("grDrawVertexArray(%u, %u)", mode, count);
    const auto* records = static_cast<void* const*>(pointers);
    if (!records)
        return;
    if (mode == GrPrimitiveLines) {
        for (std::uint32_t i = 0; i + 1 < count; i += 2)
            core().drawLine(toCoreVertex(records[i]), toCoreVertex(records[i + 1]));
        return;
    }
    if (mode != GrPrimitivePolygon)
        return;
    CoreVertex vertices[GlideCore::maxPolygonVertices];
    const int n = count < GlideCore::maxPolygonVertices ? static_cast<int>(count)
                                                        : GlideCore::maxPolygonVertices;
    for (int i = 0; i < n; ++i)
        vertices[i] = toCoreVertex(records[i]);
    core().drawPolygon(n, vertices);
}
