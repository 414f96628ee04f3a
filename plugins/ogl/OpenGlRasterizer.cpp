/*
 * Draws through OpenGL immediate mode on a WGL context bound to the saver's window. open takes the
 * window's device context, sets a double-buffered RGBA pixel format, creates a context and makes
 * it current, then sets default drawing state; close and the destructor give the context and then
 * the device context back. All transforms are folded into one clip matrix loaded as the GL
 * projection matrix. Draw calls send vertices between beginPrimitives and endPrimitives, and
 * interface texture ids become GL texture names through textureNames. Setup failures show an error
 * box and end the process.
 */
#include "OpenGlRasterizer.h"

#include "ErrorBox.h"
#include "GlEnumTable.h"
#include "TextureUploadPlan.h"

#include <GL/gl.h>

#include <cstdio>

namespace {
constexpr const char* pixelFormatFailedText = "SetPixelFormat failed.";
constexpr const char* pixelFormatFailedCaption = "Error";
constexpr const char* contextFailedText = "Couldn't create gl context\n";
constexpr const char* makeCurrentFailedText = "Couldn't wglMakeCurrent()";
constexpr const char* contextFailedCaption = "Error:";
// The saver cannot draw without its device: the process ends, and says so in its exit code.
constexpr UINT deviceFailureExitCode = 1;

// Example: a 1920-pixel-wide viewport gives points 2 pixels across; below 960 pixels the size is
// clamped to 1.
constexpr float pointSizePerPixel = 0.0010416667f; // one 960th of the viewport width
constexpr float startLineWidth = 1.5f;
// Reported by getTextureMemory whatever the card actually has.
constexpr int textureMemoryFigure = 8;

// Callers need not handle failure: after the error box, ExitProcess never returns.
[[noreturn]] void endWithError(HWND owner, const char* text, const char* caption)
{
    showErrorBox(owner, text, caption, MB_ICONERROR);
    ExitProcess(deviceFailureExitCode);
}

unsigned generateTextureName()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

// Colour must come before the position, since glVertex emits the vertex with the current colour
// and texture coordinate. &v->r and &v->x need r, g, b, a and x, y, z stored next to each other in
// Vertex.
void sendVertex(const Vertex* v)
{
    glColor4fv(&v->r);
    glVertex3fv(&v->x);
}

void sendTexturedVertex(const Vertex* v)
{
    glColor4fv(&v->r);
    glTexCoord2fv(&v->u);
    glVertex3fv(&v->x);
}

const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // glGetString gives null without a current context or on error; the empty string keeps
    // snprintf from reading through a null pointer.
    return text ? reinterpret_cast<const char*>(text) : "";
}
} // namespace

OpenGlRasterizer::OpenGlRasterizer(bool fullScreen) : textureNames(generateTextureName)
{
    this->fullScreen = fullScreen;
    setRenderMode(RenderModeRender);
}

OpenGlRasterizer::~OpenGlRasterizer()
{
    releaseContext();
}

void OpenGlRasterizer::open(HWND target)
{
    window = target;
    viewportSize(&viewportWidth, &viewportHeight);
    // The device context is taken here and held until releaseContext. The pixel format must be set
    // on it before a context can be created.
    deviceContext = GetDC(window);
    setupPixelFormat();
    createContext();
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    const float pointSize = viewportWidth * pointSizePerPixel;
    glPointSize(pointSize >= 1.0f ? pointSize : 1.0f);
    glLineWidth(startLineWidth);
    glShadeModel(GL_SMOOTH);
    setViewport(0, 0, static_cast<int>(viewportWidth), static_cast<int>(viewportHeight));
}

// No depth, stencil, alpha or accumulation bits: the scenes draw back to front with blending.
void OpenGlRasterizer::setupPixelFormat()
{
    PIXELFORMATDESCRIPTOR descriptor = {};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    // ChoosePixelFormat gives the nearest format the driver offers; if it finds none it returns 0,
    // so SetPixelFormat fails and the process ends.
    const int format = ChoosePixelFormat(deviceContext, &descriptor);
    if (!SetPixelFormat(deviceContext, format, &descriptor))
        endWithError(WindowFromDC(deviceContext), pixelFormatFailedText, pixelFormatFailedCaption);
}

void OpenGlRasterizer::createContext()
{
    glContext = wglCreateContext(deviceContext);
    if (!glContext)
        endWithError(GetActiveWindow(), contextFailedText, contextFailedCaption);
    // Every later GL call in this class relies on this context being current on the calling
    // thread.
    if (!wglMakeCurrent(deviceContext, glContext))
        endWithError(nullptr, makeCurrentFailedText, contextFailedCaption);
}

// The device context belongs to the window: it is given back while the window still exists.
void OpenGlRasterizer::close()
{
    releaseContext();
}

void OpenGlRasterizer::releaseContext()
{
    if (glContext) {
        // The context is made not current before it is deleted. Both handles are cleared, so a
        // second call, as from close and then the destructor, does nothing.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(glContext);
        glContext = nullptr;
    }
    if (deviceContext) {
        ReleaseDC(window, deviceContext);
        deviceContext = nullptr;
    }
}

void OpenGlRasterizer::clear(bool colour, float r, float g, float b, float a, bool depth,
                             float depthValue)
{
    // With neither flag set, glClear receives an empty mask and clears nothing.
    GLbitfield mask = 0;
    if (colour) {
        glClearColor(r, g, b, a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(depthValue);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
}

void OpenGlRasterizer::setCamera(const Vec3* eye, const Vec3* target, const Vec3* up,
                                 float fieldOfView, float zNear, float zFar)
{
    Matrix4 built;
    perspective(&built, fieldOfView, zNear, zFar);
    lookAt(&built, eye, target, up);
    loadClipMatrix();
}

// Pixels with the origin at the top left and y downwards, through the same clip matrix as 3-D,
// so a world matrix set in 2-D scales the text instead of turning it over.
void OpenGlRasterizer::set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                                       float unused1)
{
    Matrix4 built;
    screenProjection(&built, x0, x1, y0, y1, unused0, unused1);
    loadClipMatrix();
}

void OpenGlRasterizer::setWorldMatrix(Matrix4 world)
{
    RasterizerBase::setWorldMatrix(world);
    loadClipMatrix();
}

// The whole transform lives in the projection matrix; the model-view matrix stays the identity.
void OpenGlRasterizer::loadClipMatrix()
{
    // Recomputed from the base's projection, view and world matrices on each camera, 2-D
    // projection or world-matrix change.
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewMatrix);
    matrixMultiply(&clipMatrix, &clipMatrix, &worldMatrix);
    Matrix4 columnsFirst = clipMatrix;
    // glLoadMatrixf reads column by column, so a transposed copy is loaded, leaving clipMatrix
    // itself as it was.
    matrixTranspose(&columnsFirst);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(columnsFirst.m);
}

// The x and y offsets are ignored: the viewport always starts at the window origin.
void OpenGlRasterizer::setViewport(int, int, int width, int height)
{
    viewportWidth = static_cast<float>(width);
    viewportHeight = static_cast<float>(height);
    glViewport(0, 0, width, height);
}

void OpenGlRasterizer::endFrame()
{
    SwapBuffers(deviceContext);
}

void OpenGlRasterizer::enable(int feature)
{
    glEnable(toGlEnum(feature));
}

void OpenGlRasterizer::disable(int feature)
{
    glDisable(toGlEnum(feature));
}

void OpenGlRasterizer::beginPrimitives(int kind)
{
    glBegin(toGlEnum(kind));
}

void OpenGlRasterizer::endPrimitives()
{
    glEnd();
}

void OpenGlRasterizer::drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    // In select mode the triangle goes to selectTriangle instead of to GL.
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    sendTexturedVertex(a);
    sendTexturedVertex(b);
    sendTexturedVertex(c);
}

void OpenGlRasterizer::drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    sendVertex(a);
    sendVertex(b);
    sendVertex(c);
}

void OpenGlRasterizer::drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                        const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    sendTexturedVertex(a);
    sendTexturedVertex(b);
    sendTexturedVertex(c);
    sendTexturedVertex(d);
}

void OpenGlRasterizer::drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    sendVertex(a);
    sendVertex(b);
    sendVertex(c);
    sendVertex(d);
}

// Lines and points are drawn in select mode too.
void OpenGlRasterizer::drawTexturedLine(const Vertex* a, const Vertex* b)
{
    sendTexturedVertex(a);
    sendTexturedVertex(b);
}

void OpenGlRasterizer::drawLine(const Vertex* a, const Vertex* b)
{
    sendVertex(a);
    sendVertex(b);
}

void OpenGlRasterizer::drawPoint(const Vertex* a)
{
    sendVertex(a);
}

void OpenGlRasterizer::setBlend(int sourceFactor, int destinationFactor)
{
    // Every call switches blending on, so setting the factors also enables it.
    glEnable(GL_BLEND);
    glBlendFunc(toGlEnum(sourceFactor), toGlEnum(destinationFactor));
}

void OpenGlRasterizer::createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                                     int magnification, int minification)
{
    const unsigned name = glTextureName(textureId);
    // An id with no GL name uploads nothing and leaves the current binding as it was.
    if (name == TextureNameMap::noName)
        return;
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are read without padding, so 24-bit images whose row length is not a multiple of 4
    // bytes are read correctly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TextureUploadPlan plan =
        planTextureUpload(image->width, image->levelCount, mipMode, getMaxTextureSize());
    // Bytes per pixel serve as the internal format in the OpenGL 1.0 form: 24 bits give 3
    // components, 32 give 4 and 8 give 1.
    const GLint components = image->bits / 8;
    const GLenum format = glPixelFormatFor(image->type);
    for (int i = 0; i < plan.levelCount; ++i) {
        int width = 0;
        int height = 0;
        // Uploaded levels are renumbered from 0, so the plan's first image level becomes GL level
        // 0.
        const unsigned char* pixels = image->imageLevel(plan.firstLevel + i, &width, &height);
        glTexImage2D(GL_TEXTURE_2D, i, components, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, toGlEnum(wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, toGlEnum(wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, toGlEnum(magnification));
    // With a single level, a mipmapping filter would leave the texture incomplete and untextured,
    // so plain linear filtering is forced.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    plan.levelCount < 2 ? GL_LINEAR : toGlEnum(minification));
}

void OpenGlRasterizer::setParameter(int key, float value)
{
    if (key == ParameterLineWidth)
        glLineWidth(value);
}

void OpenGlRasterizer::selectTexture(int stage, int textureId, int environmentMode)
{
    // Only stage 0 is handled; calls for other stages change nothing.
    if (stage > 0)
        return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glTextureName(textureId));
    // Selecting also enables 2-D texturing, which stays on until it is disabled.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, toGlEnum(environmentMode));
}

int OpenGlRasterizer::getMaxTextureSize()
{
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Valid until the next call.
const char* OpenGlRasterizer::getDescription()
{
    // snprintf truncates to the buffer, so a long renderer or version string cannot overrun
    // description.
    std::snprintf(description, sizeof description, "%s (%s %s)", glText(GL_VENDOR),
                  glText(GL_RENDERER), glText(GL_VERSION));
    return description;
}

int OpenGlRasterizer::getTextureMemory()
{
    return textureMemoryFigure;
}

unsigned OpenGlRasterizer::glTextureName(int textureId)
{
    return textureNames.nameFor(textureId);
}
