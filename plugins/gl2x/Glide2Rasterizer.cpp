/*
 * Implements the Glide 2 side of GlideRasterizer: the base hands over float vertex records and
 * texture descriptions, and these methods convert them and pass them to the Glide 2 calls for
 * texture unit 0. The constructor initialises Glide and selects board 0 for the object's lifetime,
 * and the destructor deactivates and shuts it down. open chooses the display mode, opens the
 * card's window, clamps the viewport to the card's screen and sets the fixed render state, while
 * close only closes the window. In windowed mode open sets copyToWindow and deactivates the card's
 * output.
 */
#include "Glide2Rasterizer.h"

#include "ErrorBox.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr const char* openFailedText = "Could not initialize graphics card";
constexpr const char* openFailedCaption = "Error";
// The saver cannot draw without its card.
constexpr UINT openFailedExitCode = static_cast<UINT>(-1);
constexpr const char* vendorText = "3Dfx Interactive";
constexpr const char* interfaceText = "Glide";

constexpr GlideTextureRules glide2Rules = {false, grAspectSquare, 1};
constexpr int modeBits = 16;
constexpr int previewWidth = 800;
constexpr int previewHeight = 600;
constexpr int refresh60Hz = 0;
constexpr int colourBuffers = 2;
constexpr int noAuxBuffers = 0;
constexpr int depthAlways = 7;
constexpr std::uint8_t alphaReference = 5;
constexpr int combineTexel = 1;
constexpr int megabyteShift = 20;
constexpr int openedCardType = 1;
constexpr int maxTextureSide = 256;
// Added to window x and y: the card's vertex registers snap to a sixteenth of a pixel.
constexpr float snapOffset = 524288.0f;

struct ModeSize
{
    int width, height;
};

// The modes offered, whatever the card can show; each is listed at 16 bits.
constexpr ModeSize kModes[] = {{640, 480},  {800, 600},   {960, 720},
                               {1024, 768}, {1280, 1024}, {1600, 1200}};

// Field order must follow GrTexInfo: small LOD, large LOD, aspect, format, data.
GrTexInfo toTexInfo(const GlideTextureDescription& d)
{
    return {d.smallLod, d.largeLod, d.aspectRatio, d.format, d.data};
}
} // namespace

Glide2Rasterizer::Glide2Rasterizer(bool fullScreen) : GlideRasterizer(fullScreen, glide2Rules)
{
    grGlideInit();
    grSstSelect(0);
}

Glide2Rasterizer::~Glide2Rasterizer()
{
    grSstControl(GrControlDeactivate);
    grGlideShutdown();
}

int Glide2Rasterizer::enumDisplayModes()
{
    if (!modes.isEnumerated())
        modes.clear();
    for (const ModeSize& m : kModes)
        addDisplayMode(m.width, m.height, modeBits);
    return modes.count;
}

// No preferred mode is sent; the reply is always 0.
LRESULT Glide2Rasterizer::sendPreferredDisplayMode(HWND)
{
    return 0;
}

void Glide2Rasterizer::open(HWND target)
{
    window = target;
    viewportSize(&viewportWidth, &viewportHeight);
    // A window always runs on the 800 by 600 mode; full screen takes the mode nearest the viewport
    // only if none was chosen yet.
    if (!fullScreen)
        setDisplayMode(previewWidth, previewHeight, modeBits);
    else if (currentModeIndex == -1)
        setDisplayModeByIndex(findNearestDisplayMode(static_cast<int>(viewportWidth),
                                                     static_cast<int>(viewportHeight), modeBits));
    if (!grSstWinOpen(windowHandle(window), currentModeIndex, refresh60Hz, ColourFormatArgb,
                      OriginUpperLeft, colourBuffers, noAuxBuffers)) {
        // Without the card nothing can be drawn, so the process ends here with -1 cast to UINT as
        // its exit code.
        showErrorBox(GetActiveWindow(), openFailedText, openFailedCaption, MB_OK);
        ExitProcess(openFailedExitCode);
    }
    cardWidth = static_cast<float>(grSstScreenWidth());
    cardHeight = static_cast<float>(grSstScreenHeight());
    // A viewport larger than the opened mode is cut to it: a 1024 by 768 viewport on an 800 by 600
    // mode becomes 800 by 600.
    viewportWidth = std::min(viewportWidth, cardWidth);
    viewportHeight = std::min(viewportHeight, cardHeight);
    // Drops any read-back buffer kept from before this open.
    readBackBuffer.reset();
    cardType = openedCardType;
    setFixedState();
    // The base is handed unit 0's texture address range.
    resetTextureState(grTexMinAddress(TextureUnit0), grTexMaxAddress(TextureUnit0));
    copyToWindow = !fullScreen;
    if (copyToWindow)
        setPassThrough(true);
    setViewport(0, 0, drawingWidth(), drawingHeight());
}

void Glide2Rasterizer::setFixedState()
{
    // Depth writes off with the depthAlways compare, alpha test passing only above 5, no culling,
    // and texturing off through disable.
    grRenderBuffer(BufferBack);
    grDepthMask(0);
    grDepthBufferFunction(depthAlways);
    grTexLodBiasValue(TextureUnit0, 0.0f);
    grTexMipMapMode(TextureUnit0, MipMapNearest, 0);
    grAlphaTestFunction(CompareGreater);
    grAlphaTestReferenceValue(alphaReference);
    grCullMode(CullNone);
    disable(FeatureTexture2D);
    grTexCombine(TextureUnit0, combineTexel, 0, combineTexel, 0, 0, 0);
    grTexClampMode(TextureUnit0, TextureWrap, TextureWrap);
    grTexFilterMode(TextureUnit0, TextureFilterBilinear, TextureFilterBilinear);
}

void Glide2Rasterizer::close()
{
    grSstWinClose();
}

void Glide2Rasterizer::clear(bool colour, float r, float g, float b, float a, bool depth, float)
{
    // The depth mask set here stays in force after the clear; depthValue is ignored and the
    // clear's depth argument is 0.
    grColorMask(colour, 0);
    grDepthMask(depth);
    grBufferClear(clearColour(r, g, b, a), 0, 0);
}

// x and y are ignored: the clip window always starts at the card's origin.
void Glide2Rasterizer::setViewport(int, int, int width, int height)
{
    storeDrawingSize(width, height);
    grClipWindow(0, 0, drawingWidth(), drawingHeight());
}

void Glide2Rasterizer::setPassThrough(bool on)
{
    // Passing through deactivates the card's output; turning it off reactivates it.
    grSstControl(on ? GrControlDeactivate : GrControlActivate);
}

int Glide2Rasterizer::getMaxTextureSize()
{
    return maxTextureSide;
}

// Valid until the next call.
const char* Glide2Rasterizer::getDescription()
{
    char version[grVersionTextSize] = {};
    grGlideGetVersion(version);
    std::snprintf(description, sizeof description, "%s (%s %s)", vendorText, interfaceText,
                  version);
    return description;
}

int Glide2Rasterizer::getTextureMemory()
{
    // Whole megabytes, truncated: a range of 0x380000 bytes reports 3.
    return static_cast<int>((grTexMaxAddress(TextureUnit0) - grTexMinAddress(TextureUnit0)) >>
                            megabyteShift);
}

// Window coordinates with the snapping offset, colour 0..255, texture units 0..256 over w.
void Glide2Rasterizer::toGrVertices(int count, float** records)
{
    // Records hold x and y at 0 and 1, w at 3, colour at 4 to 7 and u, v at 8 and 9; x over w of
    // -1 maps to 0 and +1 to the viewport width, so 0 maps to 400 on an 800-wide viewport before
    // the offset.
    const float halfWidth = viewportWidth * 0.5f;
    const float halfHeight = viewportHeight * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float* v = records[i];
        GrVertex& g = vertices[i];
        const float oow = 1.0f / v[3];
        g.oow = oow;
        g.x = (v[0] * oow + 1.0f) * halfWidth + snapOffset;
        g.y = (v[1] * oow + 1.0f) * halfHeight + snapOffset;
        g.r = v[4] * 255.0f;
        g.g = v[5] * 255.0f;
        g.b = v[6] * 255.0f;
        g.a = v[7] * 255.0f;
        // Texture coordinates are divided by w for perspective and scaled so that 1.0 spans 256
        // units.
        g.tmuvtx[0].sow = v[8] * oow * 256.0f;
        g.tmuvtx[0].tow = v[9] * oow * 256.0f;
    }
}

// Triangles and quads are never smoothed.
void Glide2Rasterizer::emitPolygon(int count, float** records)
{
    if (count <= 0)
        return;
    toGrVertices(count, records);
    grDrawPolygonVertexList(count, vertices);
}

void Glide2Rasterizer::emitLine(float* a, float* b)
{
    float* ends[2] = {a, b};
    toGrVertices(2, ends);
    if (antialiasing)
        grAADrawLine(&vertices[0], &vertices[1]);
    else
        grDrawLine(&vertices[0], &vertices[1]);
}

void Glide2Rasterizer::emitPoint(float* record)
{
    toGrVertices(1, &record);
    if (antialiasing)
        grAADrawPoint(&vertices[0]);
    else
        grDrawPoint(&vertices[0]);
}

void Glide2Rasterizer::bufferSwap(int interval)
{
    grBufferSwap(interval);
}

bool Glide2Rasterizer::readFrontBuffer(int width, int height, std::uint16_t* out)
{
    // The stride is width * 2 bytes for 16-bit pixels, so out must hold width * height values; a
    // zero result from Glide reads as failure.
    return grLfbReadRegion(BufferFront, 0, 0, width, height, width * 2, out) != 0;
}

void Glide2Rasterizer::colourCombine(int function, int factor, int local, int other)
{
    grColorCombine(function, factor, local, other, 0);
}

void Glide2Rasterizer::ditherMode(int mode)
{
    grDitherMode(mode);
}

void Glide2Rasterizer::enableSmoothing()
{
    // Smoothing takes alpha from the iterated local alpha; disableSmoothing does not restore the
    // alpha combine.
    grAlphaCombine(CombineLocal, FactorZero, LocalIterated, SourceConstant, 0);
    antialiasing = true;
}

void Glide2Rasterizer::disableSmoothing()
{
    antialiasing = false;
}

void Glide2Rasterizer::alphaBlendFunction(int source, int destination)
{
    // Only the colour factors come from the arguments; the alpha-channel factors stay zero.
    grAlphaBlendFunction(source, destination, BlendValueZero, BlendValueZero);
}

// Glide 2 stores 32-bit images without their alpha.
std::int32_t Glide2Rasterizer::textureFormatFor(int imageType)
{
    // ImageType24, ImageType32 and any other type but ImageType8 become RGB 565.
    return imageType == ImageType8 ? TexelIntensity8 : TexelRgb565;
}

std::uint32_t Glide2Rasterizer::textureMemRequired(const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    // The same mipLevelsBoth selection is used for sizing, download and source, so the three agree
    // on the texture's size.
    return grTexTextureMemRequired(mipLevelsBoth, &info);
}

void Glide2Rasterizer::downloadMipMap(std::uint32_t start, const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    grTexDownloadMipMap(TextureUnit0, start, mipLevelsBoth, &info);
}

void Glide2Rasterizer::textureSource(std::uint32_t start, const GlideTextureDescription& d)
{
    const GrTexInfo info = toTexInfo(d);
    grTexSource(TextureUnit0, start, mipLevelsBoth, &info);
}
