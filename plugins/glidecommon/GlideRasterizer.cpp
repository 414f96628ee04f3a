/*
 * Carries out the drawing path the Glide rasterizers share. Each primitive's vertices are
 * transformed by one clip matrix into 11-float records, clipped on the processor and handed to the
 * derived class's emit calls. The clip matrix is rebuilt from the projection, view and world
 * matrices whenever one of them is set, with the y row negated for Glide's upper-left origin.
 * Display modes are stored as Glide resolution codes, and feature switches, blending and the clear
 * colour become the values Glide takes. A frame ends with a swap at the settings' interval and,
 * where copyToWindow is set, a copy into the window.
 */
#include "GlideRasterizer.h"

#include "ApplicationObject.h"
#include "ClipPolygon.h"
#include "GlideBlendMap.h"
#include "GlideConstants.h"
#include "GlideResolutions.h"
#include "PluginSettings.h"

#include <algorithm>

namespace {
// Every mode request is sought at 16 bits, whatever bits are asked.
constexpr int fixedModeBits = 16;

// Y x m: the y row negated, so the scene's y axis points up on Glide's upper-left origin.
void turnYOver(Matrix4* m)
{
    // Row 1 is m[4] to m[7] in the row-major layout toRecord reads, so the clip y comes out
    // negated.
    for (int column = 0; column < 4; ++column)
        m->m[4 + column] = -m->m[4 + column];
}
} // namespace

GlideRasterizer::GlideRasterizer(bool fullScreen, const GlideTextureRules& rules) : textures(rules)
{
    this->fullScreen = fullScreen;
    // -1 marks that no mode has been chosen yet; Glide3Rasterizer's full-screen open picks one
    // only in that case.
    currentModeIndex = -1;
    setRenderMode(RenderModeRender);
}

int GlideRasterizer::setDisplayModeByIndex(int index)
{
    // Stores the Glide resolution code for the listed size, not the index itself; an index outside
    // the list gives glideResolutionFallback.
    currentModeIndex = modes.contains(index)
                           ? glideResolutionFor(modes[index].width, modes[index].height)
                           : glideResolutionFallback;
    return currentModeIndex;
}

int GlideRasterizer::setDisplayMode(int width, int height, int)
{
    // The bits argument is ignored.
    return setDisplayModeByIndex(findNearestDisplayMode(width, height, fixedModeBits));
}

void GlideRasterizer::setCamera(const Vec3* eye, const Vec3* target, const Vec3* up,
                                float fieldOfView, float zNear, float zFar)
{
    Matrix4 built;
    perspective(&built, fieldOfView, zNear, zFar);
    lookAt(&built, eye, target, up);
    updateClipMatrix();
}

void GlideRasterizer::set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                                      float unused1)
{
    Matrix4 built;
    screenProjection(&built, x0, x1, y0, y1, unused0, unused1);
    updateClipMatrix();
}

void GlideRasterizer::setWorldMatrix(Matrix4 world)
{
    RasterizerBase::setWorldMatrix(world);
    updateClipMatrix();
}

void GlideRasterizer::updateClipMatrix()
{
    // Clip = projection × view × world, so a vertex goes to world, then view, then clip space;
    // every setter of the three must call this for later draws to see the change.
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewMatrix);
    matrixMultiply(&clipMatrix, &clipMatrix, &worldMatrix);
    // Turned over last, so only the final y is negated.
    turnYOver(&clipMatrix);
}

void GlideRasterizer::endFrame()
{
    // The viewport is reset before the swap. The copy follows the swap because it reads the front
    // buffer, which then holds this frame.
    setViewport(0, 0, drawingWidth(), drawingHeight());
    bufferSwap(swapInterval());
    if (copyToWindow)
        copyFrameToWindow();
}

int GlideRasterizer::swapInterval() const
{
    const ApplicationObject* settings = pluginSettings();
    // Without settings, or without a display in them, the interval is 0.
    return settings && settings->display ? settings->display->framerateMode : 0;
}

std::uint32_t GlideRasterizer::clearColour(float r, float g, float b, float a)
{
    // Out of range (or not a number), a channel would spill into its neighbours.
    const auto byte = [](float value) {
        // Example: r = 1, g = 0.5, b = 0, a = 1 give bytes 255, 127, 0 and 255, packed as
        // 0xFFFF7F00.
        const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
        return static_cast<std::uint32_t>(clamped * 255.0f);
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

std::uint32_t GlideRasterizer::windowHandle(HWND window)
{
    // The pointer is cut to its low 32 bits.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

void GlideRasterizer::storeDrawingSize(int width, int height)
{
    // Only a changed size drops the read-back buffer; the same size keeps it for reuse.
    if (static_cast<float>(width) != viewportWidth || static_cast<float>(height) != viewportHeight)
        readBackBuffer.reset();
    viewportWidth = static_cast<float>(width);
    viewportHeight = static_cast<float>(height);
}

void GlideRasterizer::resetTextureState(std::uint32_t minAddress, std::uint32_t maxAddress)
{
    // Run on each open, once the card's texture address range is known.
    textures.rewind(minAddress, maxAddress);
    currentTexture = 0;
    currentTextureMode = TextureModulate;
    texturing = false;
    selectedTextureRefused = false;
}

void GlideRasterizer::enable(int feature)
{
    switch (feature) {
    case FeatureTexture2D:
        // Turning texturing on selects the current texture again with its mode.
        texturing = true;
        selectTexture(0, currentTexture, currentTextureMode);
        break;
    case FeatureDither:
        // Dithering on is always ordered 4 × 4.
        ditherMode(DitherOrdered4x4);
        break;
    case FeaturePointSmooth:
    // The three smooth features share one Glide switch, so enabling any one of them enables
    // smoothing for all, and disabling any one disables it.
    case FeatureLineSmooth:
    case FeaturePolygonSmooth:
        enableSmoothing();
        break;
    // Other features are ignored.
    default:
        break;
    }
}

void GlideRasterizer::disable(int feature)
{
    switch (feature) {
    case FeatureTexture2D:
        texturing = false;
        // With texturing off, colour comes from the iterated vertex colour alone.
        colourCombine(CombineLocal, FactorZero, LocalIterated, SourceConstant);
        break;
    case FeatureDither:
        ditherMode(DitherOff);
        break;
    case FeaturePointSmooth:
    case FeatureLineSmooth:
    case FeaturePolygonSmooth:
        disableSmoothing();
        break;
    default:
        break;
    }
}

void GlideRasterizer::setBlend(int sourceFactor, int destinationFactor)
{
    // Factors without a Glide value blend as zero.
    alphaBlendFunction(glideBlendValue(sourceFactor), glideBlendValue(destinationFactor));
}

// Clip-space position by the clip matrix; texture coordinates only for the textured slots.
void GlideRasterizer::toRecord(const Vertex* v, bool textured, float* record) const
{
    const float* m = clipMatrix.m;
    // Each of x, y, z and w is one matrix row times (x, y, z, 1), with the element at m[4 × row +
    // column].
    for (int row = 0; row < 4; ++row)
        record[row] =
            m[4 * row] * v->x + m[4 * row + 1] * v->y + m[4 * row + 2] * v->z + m[4 * row + 3];
    record[4] = v->r;
    record[5] = v->g;
    record[6] = v->b;
    record[7] = v->a;
    // Untextured slots carry s and t of zero, which the clipper still interpolates while texturing
    // is on.
    record[8] = textured ? v->u : 0.0f;
    record[9] = textured ? v->v : 0.0f;
    // Slot 10 is left for the 1/w of window coordinates.
    record[10] = 0.0f;
}

void GlideRasterizer::drawClipped(int count, const Vertex* const* vertices, bool textured,
                                  bool polygon)
{
    // While texturing is on with a refused texture selected, nothing is drawn.
    if (textureUnavailable())
        return;
    // count is at most 4: the input array and the records member each hold four vertices, and the
    // records are overwritten on every call.
    float* input[4];
    for (int i = 0; i < count; ++i) {
        toRecord(vertices[i], textured, records[i]);
        input[i] = records[i];
    }
    float* clipped[clipMaxVertices];
    int clippedCount = 0;
    // The number of floats the clipper interpolates follows the texturing state: 10 with s and t,
    // 8 without.
    clipPolygon(texturing ? glideRecordTextured : glideRecordUntextured, count, input,
                &clippedCount, clipped);
    // A polygon is emitted even when it is clipped to nothing; a line needs at least two surviving
    // vertices.
    if (polygon)
        emitPolygon(clippedCount, clipped);
    else if (clippedCount >= 2)
        emitLine(clipped[0], clipped[1]);
}

void GlideRasterizer::drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    // In select mode the triangle goes to selectTriangle and nothing is emitted.
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    const Vertex* v[3] = {a, b, c};
    drawClipped(3, v, true, true);
}

void GlideRasterizer::drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    const Vertex* v[3] = {a, b, c};
    drawClipped(3, v, false, true);
}

void GlideRasterizer::drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                       const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    // A quad is clipped as one four-vertex polygon, not split into triangles.
    const Vertex* v[4] = {a, b, c, d};
    drawClipped(4, v, true, true);
}

void GlideRasterizer::drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    const Vertex* v[4] = {a, b, c, d};
    drawClipped(4, v, false, true);
}

// Lines and points have no select-mode test: they are drawn in either mode.
void GlideRasterizer::drawTexturedLine(const Vertex* a, const Vertex* b)
{
    const Vertex* v[2] = {a, b};
    drawClipped(2, v, true, false);
}

void GlideRasterizer::drawLine(const Vertex* a, const Vertex* b)
{
    const Vertex* v[2] = {a, b};
    drawClipped(2, v, false, false);
}

// Not clipped: drawn only when wholly inside, a point exactly on a plane included.
void GlideRasterizer::drawPoint(const Vertex* a)
{
    if (textureUnavailable())
        return;
    float* record = records[0];
    toRecord(a, false, record);
    const float x = record[0];
    const float y = record[1];
    const float z = record[2];
    const float w = record[3];
    // Example: w = 2, x = 1.5, y = -2 and z = 0 lies inside, since each test includes its bound; z
    // must lie in 0..w, while x and y lie in -w..w.
    if (w >= 0.0f && -w <= x && x <= w && -w <= y && y <= w && 0.0f <= z && z <= w)
        emitPoint(record);
}
