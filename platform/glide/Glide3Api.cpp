// glide3x.dll: the Glide 3 calls over the software core. Every call first asks for the card,
// and answers as Glide does without one when there is none.
#include "Glide3Api.h"

#include "CardResolutions.h"
#include "GlideStandIn.h"

#include <cstring>

namespace {
constexpr const char* vendorName = "Marvane software card";
constexpr const char* rendererName = "Glide";
constexpr const char* versionName = "3.0";
// The only context handed out: grSstWinOpen returns it, and grSstWinClose accepts no other.
constexpr GrContext openContext = 1;
// This equals 1 << maxLod, the largest side shapeOf can build, so the size grGet reports matches
// what a download can use.
constexpr std::int32_t maxTextureSide = 256;
constexpr int maxLod = 8;

bool validLod(std::int32_t lod)
{
    return lod >= 0 && lod <= maxLod;
}

// Glide 3 LODs count up: the side is 1 << lod, so LOD 0 gives 1 texel and LOD 8 gives 256. This is
// the opposite direction to Glide2Api's shapeOf. A null info or a LOD outside 0..8 yields a 0 x 0
// shape in RGB 565.
TextureShape shapeOf(const GrTexInfo* info)
{
    if (!info || !validLod(info->largeLodLog2) || !validLod(info->smallLodLog2))
        return {0, 0, TexelRgb565};
    return {1 << info->largeLodLog2, 1 << info->smallLodLog2, info->format};
}

// grAnyValue in a pattern field matches every value.
bool matches(std::int32_t wanted, std::int32_t value)
{
    return wanted == grAnyValue || wanted == value;
}

// Returns the number of bytes written into values. It returns 0 when the name is unknown or the
// buffer is too short.
std::uint32_t answerQuery(GlideStandIn& card, std::uint32_t name, std::uint32_t length,
                          std::int32_t* values)
{
    // Checked before the general length test because it needs 16 bytes, four 32-bit values. It
    // reports the whole buffer size, not the grViewport settings. A 640 x 480 window gives {0, 0,
    // 640, 480} and returns 16.
    if (name == GrQueryViewport && length >= 16) {
        const std::int32_t viewport[4] = {0, 0, card.core.buffers.width, card.core.buffers.height};
        std::memcpy(values, viewport, sizeof viewport);
        return sizeof viewport;
    }
    // Every other answer is one 4-byte value, so a shorter buffer gets nothing.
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
        // 0 reports that texture memory is not unified.
        values[0] = 0;
        return 4;
    default:
        return 0;
    }
}

// Records the byte offset of a parameter within the caller's vertex records, with -1 marking a
// disabled one. Unknown parameters are ignored.
void setLayoutEntry(VertexLayout& l, std::uint32_t parameter, int at)
{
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
} // namespace

GrContext GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution,
                                  std::int32_t refresh, std::int32_t format, std::int32_t origin,
                                  int colourBuffers, int auxBuffers)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstWinOpen(%d, %d, %d, %d, %d, %d)", resolution, refresh, format, origin,
                       colourBuffers, auxBuffers);
    // An unknown resolution gives 0 x 0, passed to core.open as it is. Opening fails under
    // refuseOpen or any buffer count but two, and core.open runs only after both checks pass.
    const CardSize size = cardResolutionSize(resolution);
    if (card->refuseOpen || colourBuffers != 2 ||
        !card->core.open(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), size.width,
                         size.height))
        return 0;
    card->core.origin = origin;
    // The viewport is reset to the whole window at each open, so one set for an earlier window
    // does not carry over.
    Glide3Settings& s = card->glide3;
    s.viewportX = 0.0f;
    s.viewportY = 0.0f;
    s.viewportWidth = static_cast<float>(size.width);
    s.viewportHeight = static_cast<float>(size.height);
    recordMonitor(*card);
    return openContext;
}

int GLIDE_CALL grSstWinClose(GrContext context)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstWinClose(%u)", context);
    // A close with another context, or with no window open, returns 0 without touching the core.
    if (context != openContext || !card->core.isOpen())
        return 0;
    card->core.close();
    recordMonitor(*card);
    return 1;
}

void GLIDE_CALL grSstOrigin(std::int32_t origin)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grSstOrigin(%d)", origin);
    // Applied to the core at once, whether or not a window is open.
    card->core.origin = origin;
}

std::uint32_t GLIDE_CALL grGet(std::uint32_t name, std::uint32_t length, std::int32_t* values)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grGet(0x%X, %u)", name, length);
    // A null values pointer gets 0 bytes.
    return values ? answerQuery(*card, name, length, values) : 0;
}

const char* GLIDE_CALL grGetString(std::uint32_t name)
{
    GlideStandIn* card = glideCard();
    // Returns a pointer to a static empty literal, never null.
    if (!card)
        return "";
    card->trace.record("grGetString(0x%X)", name);
    switch (name) {
    case GrStringHardware:
        // The pointer comes from c_str, so it stays valid until hardwareName is changed.
        return card->glide3.hardwareName.c_str();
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

// Returns the bytes the matching entries take. With a null output it only counts, so a caller can
// size a buffer and then call again to fill it. A pattern with every field set to grAnyValue
// matches all four listed resolutions.
std::int32_t GLIDE_CALL grQueryResolutions(const GrResolution* pattern, GrResolution* output)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grQueryResolutions(%s)", output ? "list" : "size");
    // A null pattern matches nothing and returns 0.
    if (!pattern)
        return 0;
    int count = 0;
    const int* listed = listedCardResolutions(&count);
    std::int32_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        // Each entry reports refresh 0, two colour buffers and no auxiliary buffers, so a pattern
        // asking for three colour buffers matches none.
        const GrResolution entry = {listed[i], 0, 2, 0};
        if (!matches(pattern->resolution, entry.resolution) ||
            !matches(pattern->refresh, entry.refresh) ||
            !matches(pattern->numColourBuffers, entry.numColourBuffers) ||
            !matches(pattern->numAuxBuffers, entry.numAuxBuffers))
            continue;
        // bytes / sizeof(GrResolution) is the number of matches so far, so the entries are packed
        // in order with no gaps.
        if (output)
            output[bytes / sizeof(GrResolution)] = entry;
        bytes += sizeof(GrResolution);
    }
    return bytes;
}

void GLIDE_CALL grCoordinateSpace(std::uint32_t space)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grCoordinateSpace(%u)", space);
    // Any space other than GrClipCoordinates turns clip coordinates off.
    card->glide3.clipCoordinates = space == GrClipCoordinates;
}

void GLIDE_CALL grViewport(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grViewport(%d, %d, %d, %d)", x, y, width, height);
    // Stored as given, without checking it against the window.
    Glide3Settings& s = card->glide3;
    s.viewportX = static_cast<float>(x);
    s.viewportY = static_cast<float>(y);
    s.viewportWidth = static_cast<float>(width);
    s.viewportHeight = static_cast<float>(height);
}

void GLIDE_CALL grVertexLayout(std::uint32_t parameter, std::int32_t offset, std::uint32_t mode)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grVertexLayout(0x%X, %d, %u)", parameter, offset, mode);
    // Any mode other than grParamEnable disables the parameter by storing -1 as its offset.
    setLayoutEntry(card->glide3.layout, parameter, mode == grParamEnable ? offset : -1);
}

void GLIDE_CALL grEnable(std::uint32_t mode)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grEnable(%u)", mode);
    // Only pass-through is acted on: enabling it shows the card, and any other mode is traced and
    // ignored.
    if (mode != GrModePassThrough)
        return;
    card->core.cardShown = true;
    recordMonitor(*card);
}

void GLIDE_CALL grDisable(std::uint32_t mode)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grDisable(%u)", mode);
    if (mode != GrModePassThrough)
        return;
    card->core.cardShown = false;
    recordMonitor(*card);
}

void GLIDE_CALL grDepthRange(float nearValue, float farValue)
{
    // Traced only: the depth range is not kept.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grDepthRange(%g, %g)", nearValue, farValue);
}

std::uint32_t GLIDE_CALL grTexTextureMemRequired(std::uint32_t evenOdd, const GrTexInfo* info)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grTexTextureMemRequired(%u)", evenOdd);
    // evenOdd is traced but not used, so the size depends only on the shape from the LODs.
    return TextureMemory::bytesRequired(shapeOf(info));
}

void GLIDE_CALL grTexDownloadMipMap(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                                    const GrTexInfo* info)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grTexDownloadMipMap(%d, 0x%X, %u, %d, %d, %d, 0x%X)", unit, start, evenOdd,
                       info ? info->smallLodLog2 : -1, info ? info->largeLodLog2 : -1,
                       info ? info->aspectRatioLog2 : -1, info ? info->format : 0);
    // unit and evenOdd are not used. A null info is traced with -1 LODs and aspect and downloads
    // nothing.
    if (info)
        card->core.textures.download(start, shapeOf(info), info->data);
}

void GLIDE_CALL grTexSource(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                            const GrTexInfo* info)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grTexSource(%d, 0x%X, %u)", unit, start, evenOdd);
    // Runs even with a null info, setting a 0 x 0 shape as the source.
    card->core.textures.setSource(start, shapeOf(info));
}

void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha, std::uint32_t depth)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grBufferClear(0x%08X, %u, %u)", colour, alpha, depth);
    // Only colour is cleared, under the current colour mask. Alpha and depth are traced but not
    // written.
    card->core.clear(colour, card->core.pipeline.state.colourMask);
}

void GLIDE_CALL grBufferSwap(std::uint32_t interval)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grBufferSwap(%u)", interval);
    // The interval is traced and not used.
    card->core.swap();
}

void GLIDE_CALL grDrawPoint(const void* vertex)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grDrawPoint()");
    // The record is read through the card's Glide 3 settings, which hold the offsets
    // grVertexLayout set.
    if (vertex)
        card->core.drawPoint(card->glide3.coreVertex(vertex));
}

void GLIDE_CALL grDrawVertexArray(std::uint32_t mode, std::uint32_t count, void* pointers)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grDrawVertexArray(%u, %u)", mode, count);
    // pointers is an array of pointers to vertex records, one per vertex.
    const auto* records = static_cast<void* const*>(pointers);
    if (!records)
        return;
    const Glide3Settings& s = card->glide3;
    if (mode == GrPrimitiveLines) {
        // Lines are independent pairs, so an odd count leaves its last vertex unused. A count of 5
        // draws (0, 1) and (2, 3) and skips vertex 4.
        for (std::uint32_t i = 0; i + 1 < count; i += 2)
            card->core.drawLine(s.coreVertex(records[i]), s.coreVertex(records[i + 1]));
        return;
    }
    // Modes other than lines and polygon are traced but not drawn.
    if (mode != GrPrimitivePolygon)
        return;
    CoreVertex vertices[GlideCore::maxPolygonVertices];
    // Longer lists are cut to their first maxPolygonVertices vertices, which fit the array on the
    // stack.
    const int n = count < GlideCore::maxPolygonVertices ? static_cast<int>(count)
                                                        : GlideCore::maxPolygonVertices;
    for (int i = 0; i < n; ++i)
        vertices[i] = s.coreVertex(records[i]);
    card->core.drawPolygon(n, vertices);
}
