/*
 * Stands in for a drawing device. Each overridden device call appends a RecordedCall with its
 * name, its numeric arguments as floats and copies of any vertices. Tests read the calls vector
 * directly or as text from describeCalls. Calls that change a matrix first run the RasterizerBase
 * helpers and then rebuild clipMatrix, so code reading the base class's matrices sees what those
 * helpers leave. In select mode, triangles and quads are recorded and then passed to the base
 * selection helpers, while lines and points are only recorded.
 */
#include "RecordingRasterizer.h"
#include <cstdio>
#include <utility>

// Numbers print with %g, so whole values lose their decimals: clear with {1, 0.5, 0, 0, 1, 0, 1}
// gives "clear(1, 0.5, 0, 0, 1, 0, 1)", and a drawTriangle with no numbers and three vertices
// gives "drawTriangle(3 vertices)".
std::string RecordedCall::describe() const
{
    std::string text = name + "(";
    char number[32];
    for (size_t i = 0; i < numbers.size(); ++i) {
        std::snprintf(number, sizeof(number), "%s%g", i ? ", " : "", numbers[i]);
        text += number;
    }
    if (!vertices.empty()) {
        std::snprintf(number, sizeof(number), "%s%d vertices", numbers.empty() ? "" : ", ",
                      static_cast<int>(vertices.size()));
        text += number;
    }
    return text + ")";
}

RecordingRasterizer::RecordingRasterizer(int width, int height)
{
    setViewportSize(width, height);
}

void RecordingRasterizer::setViewportSize(int width, int height)
{
    // Only the stored size changes here; no call is recorded, and setViewport never touches these
    // values.
    viewportWidth = static_cast<float>(width);
    viewportHeight = static_cast<float>(height);
}

std::vector<std::string> RecordingRasterizer::describeCalls() const
{
    std::vector<std::string> descriptions;
    for (const RecordedCall& call : calls) {
        descriptions.push_back(call.describe());
    }
    return descriptions;
}

// The viewport keeps its configured size: there is no device to measure.
void RecordingRasterizer::open(HWND target)
{
    window = target;
    record("open", {});
}

void RecordingRasterizer::close()
{
    record("close", {});
}

void RecordingRasterizer::clear(bool colour, float r, float g, float b, float a, bool depth,
                                float depthValue)
{
    // Booleans are recorded as 1 or 0 so every argument fits the float list: clear(true, 0, 0, 0,
    // 1, false, 1) records {1, 0, 0, 0, 1, 0, 1}.
    record("clear", {colour ? 1.0f : 0.0f, r, g, b, a, depth ? 1.0f : 0.0f, depthValue});
}

void RecordingRasterizer::setCamera(const Vec3* eye, const Vec3* target, const Vec3* up,
                                    float fieldOfView, float zNear, float zFar)
{
    Matrix4 built;
    perspective(&built, fieldOfView, zNear, zFar);
    lookAt(&built, eye, target, up);
    // The clip matrix is rebuilt after the base helpers run, so it reflects the projection and
    // view they leave in the base members.
    updateClipMatrix();
    record("setCamera", {eye->x, eye->y, eye->z, target->x, target->y, target->z, up->x, up->y,
                         up->z, fieldOfView, zNear, zFar});
}

void RecordingRasterizer::set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                                          float unused1)
{
    Matrix4 built;
    screenProjection(&built, x0, x1, y0, y1, unused0, unused1);
    updateClipMatrix();
    record("set2DProjection", {x0, x1, y0, y1, unused0, unused1});
}

void RecordingRasterizer::setViewport(int x, int y, int width, int height)
{
    record("setViewport", {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height)});
}

void RecordingRasterizer::endFrame()
{
    record("endFrame", {});
}

void RecordingRasterizer::enable(int feature)
{
    record("enable", {static_cast<float>(feature)});
}

void RecordingRasterizer::disable(int feature)
{
    record("disable", {static_cast<float>(feature)});
}

void RecordingRasterizer::beginPrimitives(int kind)
{
    record("beginPrimitives", {static_cast<float>(kind)});
}

void RecordingRasterizer::endPrimitives()
{
    record("endPrimitives", {});
}

void RecordingRasterizer::drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    // Recording comes before selection, so a draw that selection handles still shows in calls. The
    // returned reference is used at once, before any other call can grow the vector.
    addVertices(record("drawTexturedTriangle", {}), {a, b, c});
    if (selectMode) {
        selectTriangle(a, b, c);
    }
}

void RecordingRasterizer::drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    addVertices(record("drawTriangle", {}), {a, b, c});
    if (selectMode) {
        selectTriangle(a, b, c);
    }
}

void RecordingRasterizer::drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                           const Vertex* d)
{
    addVertices(record("drawTexturedQuad", {}), {a, b, c, d});
    if (selectMode) {
        selectQuad(a, b, c, d);
    }
}

void RecordingRasterizer::drawQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                   const Vertex* d)
{
    addVertices(record("drawQuad", {}), {a, b, c, d});
    if (selectMode) {
        selectQuad(a, b, c, d);
    }
}

void RecordingRasterizer::drawTexturedLine(const Vertex* a, const Vertex* b)
{
    // Lines and points are never routed to selection, whatever selectMode holds.
    addVertices(record("drawTexturedLine", {}), {a, b});
}

void RecordingRasterizer::drawLine(const Vertex* a, const Vertex* b)
{
    addVertices(record("drawLine", {}), {a, b});
}

void RecordingRasterizer::drawPoint(const Vertex* a)
{
    addVertices(record("drawPoint", {}), {a});
}

void RecordingRasterizer::setBlend(int sourceFactor, int destinationFactor)
{
    record("setBlend", {static_cast<float>(sourceFactor), static_cast<float>(destinationFactor)});
}

void RecordingRasterizer::createTexture(int textureId, int mipMode, Image* image, int wrapS,
                                        int wrapT, int magnification, int minification)
{
    RecordedCall& call = record(
        "createTexture", {static_cast<float>(textureId), static_cast<float>(mipMode),
                          static_cast<float>(wrapS), static_cast<float>(wrapT),
                          static_cast<float>(magnification), static_cast<float>(minification)});
    // The image's size and bits are kept even when level 0 gives no pixels; in that case
    // imagePixels stays empty.
    call.imageWidth = image->width;
    call.imageHeight = image->height;
    call.imageBits = image->bits;
    int width = 0;
    int height = 0;
    if (const unsigned char* pixels = image->imageLevel(0, &width, &height)) {
        // Copies width × height × bytesPerPixel bytes of level 0, using the size imageLevel
        // reports: a 4 × 2 level at 3 bytes a pixel copies 24 bytes.
        call.imagePixels.assign(pixels, pixels + width * height * image->bytesPerPixel);
    }
}

void RecordingRasterizer::setParameter(int key, float value)
{
    record("setParameter", {static_cast<float>(key), value});
}

void RecordingRasterizer::selectTexture(int stage, int textureId, int environmentMode)
{
    record("selectTexture", {static_cast<float>(stage), static_cast<float>(textureId),
                             static_cast<float>(environmentMode)});
}

void RecordingRasterizer::setPassThrough(bool on)
{
    record("setPassThrough", {on ? 1.0f : 0.0f});
}

void RecordingRasterizer::setWorldMatrix(Matrix4 world)
{
    // The base class stores the matrix first, because updateClipMatrix reads it from there. All 16
    // entries are then recorded in storage order.
    RasterizerBase::setWorldMatrix(world);
    updateClipMatrix();
    record("setWorldMatrix", std::vector<float>(world.m, world.m + 16));
}

RecordedCall& RecordingRasterizer::record(const char* name, std::vector<float> numbers)
{
    RecordedCall call;
    call.name = name;
    call.numbers = std::move(numbers);
    calls.push_back(std::move(call));
    // The reference points into calls and stays valid only until the next push_back, so callers
    // must finish with it before recording again.
    return calls.back();
}

void RecordingRasterizer::addVertices(RecordedCall& call,
                                      std::initializer_list<const Vertex*> vertices)
{
    for (const Vertex* vertex : vertices) {
        // Each vertex is copied, so later changes to the caller's vertices do not alter the
        // record.
        call.vertices.push_back(*vertex);
    }
}

void RecordingRasterizer::updateClipMatrix()
{
    // Builds clipMatrix = projection × (view × world): the world matrix applies first, then the
    // view, then the projection.
    Matrix4 viewWorld;
    matrixMultiply(&viewWorld, &viewMatrix, &worldMatrix);
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewWorld);
}
