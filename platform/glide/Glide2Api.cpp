// glide2x.dll: the Glide 2 calls over the software core. Every call first asks for the card,
// and answers as Glide does without one when there is none.
#include "Glide2Api.h"

#include "CardResolutions.h"
#include "Glide2Vertex.h"
#include "GlideStandIn.h"

#include <cstdio>

namespace {
constexpr const char* versionText = "2.46 software";
constexpr int maxLod = 8;
constexpr int largestSide = 256;

// It also keeps the shift in shapeOf within 0..8.
bool validLod(std::int32_t lod)
{
    return lod >= 0 && lod <= maxLod;
}

// Glide 2 LODs count down from 256: the side is largestSide >> lod, so LOD 0 gives 256, LOD 3
// gives 32 and LOD 8 gives 1. largeLod 0 with smallLod 8 yields {256, 1, format}. aspectRatio is
// not read. A null info or a LOD outside 0..8 yields a 0 x 0 shape in RGB 565.
TextureShape shapeOf(const GrTexInfo* info)
{
    if (!info || !validLod(info->largeLod) || !validLod(info->smallLod))
        return {0, 0, TexelRgb565};
    return {largestSide >> info->largeLod, largestSide >> info->smallLod, info->format};
}

// The stand-in draws smoothed points and lines as plain ones.
void drawPoint(const char* call, const GrVertex* vertex)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    // The call is traced even for a null vertex, so the trace shows every request.
    card->trace.record("%s()", call);
    // coreVertexOf wraps x and y into the 4096-pixel register range before the core sees them.
    if (vertex)
        card->core.drawPoint(coreVertexOf(*vertex));
}

void drawLine(const char* call, const GrVertex* a, const GrVertex* b)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("%s()", call);
    // Nothing is drawn if either end is null.
    if (a && b)
        card->core.drawLine(coreVertexOf(*a), coreVertexOf(*b));
}
} // namespace

void GLIDE_CALL grGlideGetVersion(char version[grVersionTextSize])
{
    // The version text does not depend on the card, so it is written even when there is none. Only
    // the trace needs the card.
    if (GlideStandIn* card = glideCard())
        card->trace.record("grGlideGetVersion()");
    // snprintf cuts the text to fit the 80 bytes, terminator included.
    if (version)
        std::snprintf(version, grVersionTextSize, "%s", versionText);
}

// Returns 1 when the window is open and 0 otherwise. The window arrives as a 32-bit number and is
// widened through uintptr_t to an HWND.
int GLIDE_CALL grSstWinOpen(std::uint32_t window, std::int32_t resolution, std::int32_t refresh,
                            std::int32_t format, std::int32_t origin, int colourBuffers,
                            int auxBuffers)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstWinOpen(%d, %d, %d, %d, %d, %d)", resolution, refresh, format, origin,
                       colourBuffers, auxBuffers);
    // An unknown resolution number gives 0 x 0, which is passed on to core.open as it is.
    const CardSize size = cardResolutionSize(resolution);
    // refuseOpen and the buffer count are checked first, so core.open runs only when both pass.
    // Any count other than two colour buffers fails.
    if (card->refuseOpen || colourBuffers != 2 ||
        !card->core.open(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), size.width,
                         size.height))
        return 0;
    // The origin is stored only after a successful open.
    card->core.origin = origin;
    // The monitor record is refreshed after every change to whether the window is open or shown.
    recordMonitor(*card);
    return 1;
}

void GLIDE_CALL grSstWinClose()
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grSstWinClose()");
    card->core.close();
    recordMonitor(*card);
}

int GLIDE_CALL grSstControl(std::uint32_t code)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstControl(%u)", code);
    // Only activate and deactivate are accepted. Any other code returns 0 and leaves cardShown as
    // it was.
    if (code != GrControlActivate && code != GrControlDeactivate)
        return 0;
    card->core.cardShown = code == GrControlActivate;
    recordMonitor(*card);
    return 1;
}

std::uint32_t GLIDE_CALL grSstScreenWidth()
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstScreenWidth()");
    // Reports the width the frame buffers hold now.
    return static_cast<std::uint32_t>(card->core.buffers.width);
}

std::uint32_t GLIDE_CALL grSstScreenHeight()
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grSstScreenHeight()");
    return static_cast<std::uint32_t>(card->core.buffers.height);
}

std::uint32_t GLIDE_CALL grTexTextureMemRequired(std::uint32_t evenOdd, const GrTexInfo* info)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return 0;
    card->trace.record("grTexTextureMemRequired(%u)", evenOdd);
    // evenOdd is traced but not used, so the size depends only on the shape shapeOf builds.
    return TextureMemory::bytesRequired(shapeOf(info));
}

void GLIDE_CALL grTexDownloadMipMap(std::int32_t unit, std::uint32_t start, std::uint32_t evenOdd,
                                    const GrTexInfo* info)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    // With a null info, the LODs and aspect are traced as -1 and the format as 0.
    card->trace.record("grTexDownloadMipMap(%d, 0x%X, %u, %d, %d, %d, 0x%X)", unit, start, evenOdd,
                       info ? info->smallLod : -1, info ? info->largeLod : -1,
                       info ? info->aspectRatio : -1, info ? info->format : 0);
    // unit and evenOdd are not used: the chain goes to texture memory at start with the shape
    // taken from the LODs.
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

void GLIDE_CALL grBufferClear(std::uint32_t colour, std::uint8_t alpha, std::uint16_t depth)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grBufferClear(0x%08X, %u, %u)", colour, alpha, depth);
    // Only colour is cleared, under the current colour mask. Alpha and depth are traced but not
    // written.
    card->core.clear(colour, card->core.pipeline.state.colourMask);
}

void GLIDE_CALL grBufferSwap(int interval)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grBufferSwap(%d)", interval);
    // The swap interval is traced and not used.
    card->core.swap();
}

void GLIDE_CALL grDrawPoint(const GrVertex* vertex)
{
    drawPoint("grDrawPoint", vertex);
}

void GLIDE_CALL grAADrawPoint(const GrVertex* vertex)
{
    drawPoint("grAADrawPoint", vertex);
}

void GLIDE_CALL grDrawLine(const GrVertex* a, const GrVertex* b)
{
    drawLine("grDrawLine", a, b);
}

void GLIDE_CALL grAADrawLine(const GrVertex* a, const GrVertex* b)
{
    drawLine("grAADrawLine", a, b);
}

void GLIDE_CALL grDrawPolygonVertexList(int count, const GrVertex* vertices)
{
    GlideStandIn* card = glideCard();
    if (!card)
        return;
    card->trace.record("grDrawPolygonVertexList(%d)", count);
    // Fewer than three vertices make no polygon, but the call is still traced.
    if (!vertices || count < 3)
        return;
    CoreVertex converted[GlideCore::maxPolygonVertices];
    // The vertices are converted into a fixed array on the stack, so a longer list is cut to its
    // first maxPolygonVertices.
    const int n = count < GlideCore::maxPolygonVertices ? count : GlideCore::maxPolygonVertices;
    for (int i = 0; i < n; ++i)
        converted[i] = coreVertexOf(vertices[i]);
    card->core.drawPolygon(n, converted);
}
