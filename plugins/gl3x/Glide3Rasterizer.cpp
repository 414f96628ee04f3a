/*
 * Drives Glide 3 for the shared GlideRasterizer. The constructor starts Glide on the first board;
 * open picks a resolution, opens the card, sizes the drawing area and sets fixed render state; the
 * emit and texture overrides turn the base's clipped records and texture descriptions into Glide 3
 * calls. open must run before drawing, since it sets cardType and windowCoordinates. These decide
 * whether vertices are mapped to window coordinates here, whether a slot for 1/w is declared, and
 * whether frames are copied into the window. The Voodoo Rush is kept out of pass-through changes
 * and has its clip window reset on each clear.
 */
#include "Glide3Rasterizer.h"

#include "CardType.h"
#include "ErrorBox.h"
#include "Glide3Api.h"
#include "GlideResolutions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr const char* openFailedText = "Cannot initialize graphics...";
constexpr const char* openFailedCaption = "ERROR";

constexpr GlideTextureRules glide3Rules = {true, 0, 16};
// Every display mode is listed and sought at 16 bits.
constexpr int modeBits = 16;
// Windowed, the card's mode is the one nearest this size, whatever the window's own size.
constexpr int previewWidth = 1280;
constexpr int previewHeight = 1024;
constexpr int refresh60Hz = 0;
constexpr int colourBuffers = 2;
constexpr int noAuxBuffers = 0;
constexpr int depthAlways = 7;
constexpr float depthNear = 1.0f;
constexpr float depthFar = 4096.0f;
// The alpha test passes only fragments whose alpha is above this value.
constexpr std::uint8_t alphaReference = 5;
constexpr int combineTexel = 1;
// Shifting a byte count right by 20 gives whole megabytes: 8388608 >> 20 = 8.
constexpr int megabyteShift = 20;

// One vertex parameter and its byte offset in a record; offsets are 4 times the float index, so z
// at 8 is float 2.
struct LayoutEntry
{
    GrVertexParameter parameter;
    int offset;
};

// The record of GlideRasterizer, as Glide reads it.
constexpr LayoutEntry kLayout[] = {
    {GrParamXy, 0},   {GrParamZ, 8},  {GrParamW, 12},
    {GrParamRgb, 16}, {GrParamA, 28}, {GrParamSt0, 32},
};
// Offset 40 is float 10, the slot toWindowCoordinates fills with 1 / w; it is declared only for
// window coordinates.
constexpr LayoutEntry kLayoutQ = {GrParamQ, 40};

// Puts the description's fields into Glide's texture info in its member order; the texel data is
// reached through the same pointer.
GrTexInfo toTexInfo(const GlideTextureDescription& d)
{
    return {d.smallLod, d.largeLod, d.aspectRatio, d.format, d.data};
}

// Reads a query whose answer is a single 32-bit integer, starting from 0.
std::int32_t queryOne(GrQuery name)
{
    std::int32_t value = 0;
    grGet(name, sizeof value, &value);
    return value;
}
} // namespace

// Glide is started and the first board selected at construction, before open; the destructor shuts
// it down again.
Glide3Rasterizer::Glide3Rasterizer(bool fullScreen) : GlideRasterizer(fullScreen, glide3Rules)
{
    grGlideInit();
    grSstSelect(0);
}

Glide3Rasterizer::~Glide3Rasterizer()
{
    // On every card but the Rush, pass-through is disabled before shutdown; the Rush is never
    // switched, as in setPassThrough.
    if (cardType != CardVoodooRush)
        grDisable(GrModePassThrough);
    grGlideShutdown();
}

// The card's own resolutions; the desktop's modes are not listed.
int Glide3Rasterizer::enumDisplayModes()
{
    // Any resolution and any refresh rate match, as long as the mode has two colour buffers and no
    // auxiliary buffer.
    const GrResolution pattern = {grAnyValue, grAnyValue, colourBuffers, noAuxBuffers};
    // A null array asks only for the size of the answer in bytes.
    const std::int32_t bytes = grQueryResolutions(&pattern, nullptr);
    // An answer smaller than one entry leaves the modes already listed, and their count, as they
    // were.
    if (bytes < static_cast<std::int32_t>(sizeof(GrResolution)))
        return modes.count;
    // Example: three matching modes give 3 × sizeof(GrResolution) bytes and so three entries.
    std::vector<GrResolution> answer(static_cast<size_t>(bytes) / sizeof(GrResolution));
    grQueryResolutions(&pattern, answer.data());
    // The old list is dropped only once a new answer is in hand.
    modes.clear();
    for (const GrResolution& r : answer) {
        const GlideScreenSize size = glideResolutionSize(r.resolution);
        addDisplayMode(size.width, size.height, modeBits);
    }
    return modes.count;
}

void Glide3Rasterizer::chooseResolution()
{
    // Windowed, the mode nearest 1280 × 1024 is chosen on every open. Full screen keeps a mode
    // already set through setDisplayMode, and only otherwise seeks the one nearest the requested
    // drawing size.
    if (!fullScreen)
        setDisplayModeByIndex(findNearestDisplayMode(previewWidth, previewHeight, modeBits));
    else if (currentModeIndex == -1)
        setDisplayModeByIndex(findNearestDisplayMode(static_cast<int>(viewportWidth),
                                                     static_cast<int>(viewportHeight), modeBits));
}

void Glide3Rasterizer::open(HWND target)
{
    window = target;
    // The requested drawing size, read before the card is opened because chooseResolution needs it
    // in full screen.
    viewportSize(&viewportWidth, &viewportHeight);
    chooseResolution();
    // currentModeIndex holds a Glide resolution code here, not a position in the mode list (see
    // setDisplayModeByIndex).
    context = grSstWinOpen(windowHandle(window), currentModeIndex, refresh60Hz, ColourFormatArgb,
                           OriginLowerLeft, colourBuffers, noAuxBuffers);
    // A zero context shows the error box.
    if (!context)
        showErrorBox(GetActiveWindow(), openFailedText, openFailedCaption, MB_OK);
    std::int32_t viewport[4] = {};
    // The third and fourth viewport values are the opened card's width and height.
    grGet(GrQueryViewport, sizeof viewport, viewport);
    cardWidth = static_cast<float>(viewport[2]);
    cardHeight = static_cast<float>(viewport[3]);
    // Full screen draws on the whole card. Windowed, the drawing size is cut to the card's, so a
    // 1024 × 768 window on an 800 × 600 mode draws 800 × 600.
    if (fullScreen) {
        viewportWidth = cardWidth;
        viewportHeight = cardHeight;
    } else {
        viewportWidth = std::min(viewportWidth, cardWidth);
        viewportHeight = std::min(viewportHeight, cardHeight);
    }
    // The drawing size may have changed, so any read-back buffer of the old size is dropped.
    readBackBuffer.reset();
    cardType = cardTypeFor(grGetString(GrStringHardware));
    // Voodoo Graphics and Rush take window coordinates, so the emit calls divide and map vertices
    // here; other cards take the clip coordinates as they are.
    windowCoordinates = cardType == CardVoodooGraphics || cardType == CardVoodooRush;
    grCoordinateSpace(windowCoordinates ? GrWindowCoordinates : GrClipCoordinates);
    // The card is opened lower-left but drawn upper-left; the clip matrix's turned-over y row is
    // made for this origin.
    grSstOrigin(OriginUpperLeft);
    setViewport(0, 0, drawingWidth(), drawingHeight());
    // The layout must follow the choice of coordinate space, because the 1/w slot is declared only
    // for window coordinates.
    declareVertexLayout();
    setFixedState();
    // The texture store starts over on texture unit 0's full address range.
    resetTextureState(grTexMinAddress(TextureUnit0), grTexMaxAddress(TextureUnit0));
    // Windowed Voodoo Graphics and Voodoo2 frames are read back at each endFrame and copied into
    // the window.
    copyToWindow = !fullScreen && (cardType == CardVoodooGraphics || cardType == CardVoodoo2);
    if (copyToWindow)
        setPassThrough(true);
    setViewport(0, 0, drawingWidth(), drawingHeight());
}

void Glide3Rasterizer::declareVertexLayout()
{
    // Each record field is enabled at its byte offset, so Glide reads the 11-float records without
    // repacking.
    for (const LayoutEntry& e : kLayout)
        grVertexLayout(e.parameter, e.offset, grParamEnable);
    if (windowCoordinates)
        grVertexLayout(kLayoutQ.parameter, kLayoutQ.offset, grParamEnable);
}

void Glide3Rasterizer::setFixedState()
{
    grRenderBuffer(BufferBack);
    // Depth writes are off and the depth test always passes, so primitives land in call order.
    grDepthMask(0);
    grDepthBufferFunction(depthAlways);
    grDepthRange(depthNear, depthFar);
    grDisable(GrModeMipMapDither);
    grTexLodBiasValue(TextureUnit0, 0.0f);
    grTexMipMapMode(TextureUnit0, MipMapNearest, 0);
    grAlphaTestFunction(CompareGreater);
    grAlphaTestReferenceValue(alphaReference);
    grCullMode(CullNone);
    // Goes through the base's disable, so texturing becomes false and colour comes from the
    // iterated vertex colour alone.
    disable(FeatureTexture2D);
    grTexCombine(TextureUnit0, combineTexel, 0, combineTexel, 0, 0, 0);
    grTexClampMode(TextureUnit0, TextureWrap, TextureWrap);
    grTexFilterMode(TextureUnit0, TextureFilterBilinear, TextureFilterBilinear);
}

void Glide3Rasterizer::close()
{
    // Closes only the window context; Glide itself stays started until the destructor.
    grSstWinClose(context);
}

// The Rush draws into a window of the desktop: its clip window is set to the window first.
void Glide3Rasterizer::clear(bool colour, float r, float g, float b, float a, bool depth, float)
{
    if (cardType == CardVoodooRush) {
        float width = 0.0f;
        float height = 0.0f;
        viewportSize(&width, &height);
        grClipWindow(0, 0, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    }
    // The colour argument decides whether colour is cleared; alpha is never written by the clear.
    grColorMask(colour, 0);
    // The depth argument decides whether the clear writes depth, and the mask stays set
    // afterwards; the depthValue argument is not used.
    grDepthMask(depth);
    // Cleared to the packed colour, with alpha 0 and depth 0.
    grBufferClear(clearColour(r, g, b, a), 0, 0);
}

void Glide3Rasterizer::setViewport(int, int, int width, int height)
{
    // x and y are ignored: the viewport and the clip window always start at the origin and cover
    // the stored drawing size, truncated to whole pixels.
    storeDrawingSize(width, height);
    grViewport(0, 0, drawingWidth(), drawingHeight());
    grClipWindow(0, 0, drawingWidth(), drawingHeight());
}

void Glide3Rasterizer::setPassThrough(bool on)
{
    // The Rush is left as it is.
    if (cardType == CardVoodooRush)
        return;
    if (on)
        grDisable(GrModePassThrough);
    else
        grEnable(GrModePassThrough);
}

int Glide3Rasterizer::getMaxTextureSize()
{
    return queryOne(GrQueryMaxTextureSize);
}

// Valid until the next call.
const char* Glide3Rasterizer::getDescription()
{
    // Any string Glide does not give is printed as empty; a longer text is cut to fit the 512-byte
    // buffer.
    const char* vendor = grGetString(GrStringVendor);
    const char* hardware = grGetString(GrStringHardware);
    const char* renderer = grGetString(GrStringRenderer);
    const char* version = grGetString(GrStringVersion);
    std::snprintf(description, sizeof description, "%s (%s, %s %s)", vendor ? vendor : "",
                  hardware ? hardware : "", renderer ? renderer : "", version ? version : "");
    return description;
}

int Glide3Rasterizer::getTextureMemory()
{
    // Texture memory is the larger of the per-unit and unified amounts, in whole megabytes:
    // 4194304 and 0 bytes give 4.
    const auto perUnit = static_cast<std::uint32_t>(queryOne(GrQueryTextureMemory));
    const auto unified = static_cast<std::uint32_t>(queryOne(GrQueryUnifiedMemory));
    return static_cast<int>(std::max(perUnit, unified) >> megabyteShift);
}

// Divide by w and map to the drawing size; colour to 0..255, texture units to 0..256.
void Glide3Rasterizer::toWindowCoordinates(int count, float** records) const
{
    // Example: drawing width 640, x = 0.5 and w = 2 give 1/w = 0.5 and x = (0.25 + 1) × 320 = 400;
    // x = -w maps to 0 and x = w maps to 640.
    const float halfWidth = viewportWidth / 2.0f;
    const float halfHeight = viewportHeight / 2.0f;
    for (int i = 0; i < count; ++i) {
        float* v = records[i];
        const float oow = 1.0f / v[3];
        // 1/w goes into float 10, the q slot declared for window coordinates.
        v[10] = oow;
        v[0] = (v[0] * oow + 1.0f) * halfWidth;
        v[1] = (v[1] * oow + 1.0f) * halfHeight;
        // Colour goes from 0..1 to 0..255; s and t are multiplied by 1/w and scaled to 256 per
        // texture repeat.
        for (int c = 4; c < 8; ++c)
            v[c] *= 255.0f;
        v[8] = v[8] * oow * 256.0f;
        v[9] = v[9] * oow * 256.0f;
    }
}

void Glide3Rasterizer::emitPolygon(int count, float** records)
{
    // A polygon clipped away entirely draws nothing.
    if (count <= 0)
        return;
    // Records are changed in place, so each one must be mapped only once per draw.
    if (windowCoordinates)
        toWindowCoordinates(count, records);
    grDrawVertexArray(GrPrimitivePolygon, count, records);
}

void Glide3Rasterizer::emitLine(float* a, float* b)
{
    float* ends[2] = {a, b};
    if (windowCoordinates)
        toWindowCoordinates(2, ends);
    grDrawVertexArray(GrPrimitiveLines, 2, ends);
}

void Glide3Rasterizer::emitPoint(float* record)
{
    if (windowCoordinates)
        toWindowCoordinates(1, &record);
    grDrawPoint(record);
}

void Glide3Rasterizer::bufferSwap(int interval)
{
    grBufferSwap(interval);
}

bool Glide3Rasterizer::readFrontBuffer(int width, int height, std::uint16_t* out)
{
    // The stride is width × 2 bytes for 16-bit pixels, so out must hold width × height values; a
    // nonzero answer from Glide counts as success.
    return grLfbReadRegion(BufferFront, 0, 0, width, height, width * 2, out) != 0;
}

void Glide3Rasterizer::colourCombine(int function, int factor, int local, int other)
{
    grColorCombine(function, factor, local, other, 0);
}

void Glide3Rasterizer::ditherMode(int mode)
{
    grDitherMode(mode);
}

void Glide3Rasterizer::enableSmoothing()
{
    // Alpha is set to come from the iterated vertex alpha before antialiasing is turned on.
    grAlphaCombine(CombineLocal, FactorZero, LocalIterated, SourceConstant, 0);
    grEnable(GrModeAntialiasing);
}

void Glide3Rasterizer::disableSmoothing()
{
    grDisable(GrModeAntialiasing);
}

void Glide3Rasterizer::alphaBlendFunction(int source, int destination)
{
    // Only the colour blend factors vary; alpha is blended with zero factors.
    grAlphaBlendFunction(source, destination, BlendValueZero, BlendValueZero);
}

std::int32_t Glide3Rasterizer::textureFormatFor(int imageType)
{
    // 32-bit images become ARGB 4444, 8-bit images become intensity, and every other type becomes
    // RGB 565.
    switch (imageType) {
    case ImageType32:
        return TexelArgb4444;
    case ImageType8:
        return TexelIntensity8;
    default:
        return TexelRgb565;
    }
}

std::uint32_t Glide3Rasterizer::textureMemRequired(const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    // All three texture calls use unit 0 and both mip levels, so the size, the download and the
    // source agree.
    return grTexTextureMemRequired(mipLevelsBoth, &info);
}

void Glide3Rasterizer::downloadMipMap(std::uint32_t start, const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    grTexDownloadMipMap(TextureUnit0, start, mipLevelsBoth, &info);
}

void Glide3Rasterizer::textureSource(std::uint32_t start, const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    grTexSource(TextureUnit0, start, mipLevelsBoth, &info);
}
