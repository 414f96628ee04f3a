/*
 * Draws through Direct3D 7 by way of a D3DX context. The constructor starts the D3DX library and
 * picks the device from the saver's settings. open then creates the context in the target window,
 * the vertex and index buffers, the start states and the first texture, and presents black frames.
 * The matrix setters keep clipMatrix as projection times view times world and, once a device
 * exists, hand the matrices to it. releaseObjects, reached from both close and the destructor,
 * gives everything back and may run twice.
 */
#include "D3DRasterizer.h"

#include "ApplicationObject.h"
#include "D3dDeviceList.h"
#include "D3dTables.h"
#include "D3dxFailure.h"
#include "PluginSettings.h"

#include <cstring>
#include <float.h>

namespace {
// Reported by getTextureMemory whatever the device is.
constexpr int textureMemoryFigure = 8;
// The depth range written into every viewport that setViewport sets.
constexpr float viewportMinZ = 0.001f;
constexpr float viewportMaxZ = 1.0f;
// The resource loaded as texture 0 when a window opens.
constexpr int startTextureId = 106;
// Every buffer of the swap chain starts black.
constexpr int blackFrames = 3;

// Clearing the pointer makes a second release a no-op, so close followed by the destructor
// releases each object once.
template <class T> void releaseAndClear(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// Works on a copy and leaves the caller's matrix unchanged; the static_assert guards the memcpy
// against a size mismatch.
D3DMATRIX transposed(const Matrix4& m)
{
    Matrix4 rowsFirst = m;
    matrixTranspose(&rowsFirst);
    D3DMATRIX out;
    static_assert(sizeof out == sizeof rowsFirst.m, "both are sixteen floats");
    std::memcpy(&out, rowsFirst.m, sizeof out);
    return out;
}

// Any negative answer, and the lack of settings or a rasterizer entry, all become -1;
// createContext casts this to DWORD, so -1 arrives there as 0xFFFFFFFF.
int chosenDeviceIndex()
{
    ApplicationObject* settings = pluginSettings();
    if (!settings || !settings->rasterizer)
        return -1;
    const int index = deviceIndex(settings->rasterizer->directX7Driver);
    return index < 0 ? -1 : index;
}
} // namespace

D3DRasterizer::D3DRasterizer(bool fullScreen)
{
    this->fullScreen = fullScreen;
    setRenderMode(RenderModeRender);
    chosenDevice = chosenDeviceIndex();
    if (FAILED(recordD3dxResult(D3DXInitialize())))
        fatalD3dxReport(nullptr);
    // Lets releaseObjects call D3DXUninitialize only once, however often it runs.
    d3dxStarted = true;
}

// A rasterizer freed without close still gives back its device and the library.
D3DRasterizer::~D3DRasterizer()
{
    releaseObjects();
}

void D3DRasterizer::open(HWND target)
{
    // The size is read before the context is made because createContext passes it as the context's
    // width and height.
    window = target;
    viewportSize(&viewportWidth, &viewportHeight);
    createContext();
    // Needs device and direct3D, so it must come after createContext.
    createBuffers();
    // Direct3D set the processor to single precision; the scenes' maths wants it all.
    _control87(0, _MCW_PC);
    setStartStates();
    setViewport(0, 0, static_cast<int>(viewportWidth), static_cast<int>(viewportHeight));
    loadTextureResource(startTextureId, 0, WrapClamp, WrapClamp, FilterLinear,
                        FilterNearestMipmapLinear);
    for (int i = 0; i < blackFrames; ++i) {
        clear(true, 0, 0, 0, 0, false, 0);
        endFrame();
    }
}

// No depth buffer: the scenes draw back to front with blending.
void D3DRasterizer::createContext()
{
    // Full screen or windowed follows the flag given at construction; on success the device
    // objects are taken from the context.
    const HRESULT result = recordD3dxResult(D3DXCreateContextEx(
        static_cast<DWORD>(chosenDevice), fullScreen ? D3DX_CONTEXT_FULLSCREEN : 0, window, nullptr,
        D3DX_DEFAULT, 0, 0, 0, 1, static_cast<DWORD>(viewportWidth),
        static_cast<DWORD>(viewportHeight), D3DX_DEFAULT, &context));
    if (FAILED(result))
        fatalD3dxReport(window);
    directDraw = context->GetDD();
    direct3D = context->GetD3D();
    device = context->GetD3DDevice();
}

void D3DRasterizer::createBuffers()
{
    D3DDEVICEDESC7 caps = {};
    device->GetCaps(&caps);
    D3DVERTEXBUFFERDESC description = {};
    description.dwSize = sizeof description;
    // Without hardware transform and lighting the vertex buffer is placed in system memory.
    description.dwCaps =
        (caps.dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) ? 0 : D3DVBCAPS_SYSTEMMEMORY;
    description.dwFVF = batchVertexFormat;
    // The vertex buffer and the index array both hold as many entries as one VertexBatch.
    description.dwNumVertices = VertexBatch::capacity;
    direct3D->CreateVertexBuffer(&description, &vertexBuffer, 0);
    indexBuffer = std::make_unique<WORD[]>(VertexBatch::capacity);
}

void D3DRasterizer::setStartStates()
{
    // No culling, so triangles of either winding are drawn; lighting is off, so vertex colours
    // pass through as given.
    device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    device->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE);
    device->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void D3DRasterizer::close()
{
    releaseObjects();
}

// The entries stay counted: only their textures are gone.
void D3DRasterizer::releaseObjects()
{
    // Textures go first, then the buffer and the device objects, which are released before the
    // context they were taken from, and last the library itself.
    for (int i = 0; i < usedTextures; ++i)
        releaseAndClear(textures[i].texture);
    batch.stop();
    releaseAndClear(vertexBuffer);
    releaseAndClear(device);
    releaseAndClear(direct3D);
    releaseAndClear(directDraw);
    releaseAndClear(context);
    if (d3dxStarted) {
        D3DXUninitialize();
        d3dxStarted = false;
    }
}

void D3DRasterizer::clear(bool colour, float r, float g, float b, float a, bool depth,
                          float depthValue)
{
    // The depth value is set even when depth is false; only the flags decide what Clear touches,
    // so clear(true, ..., false, 0) clears the target alone.
    context->SetClearColor(packColour(r, g, b, a));
    context->SetClearDepth(depthValue);
    context->Clear((colour ? D3DCLEAR_TARGET : 0) | (depth ? D3DCLEAR_ZBUFFER : 0));
}

void D3DRasterizer::setCamera(const Vec3* eye, const Vec3* target, const Vec3* up,
                              float fieldOfView, float zNear, float zFar)
{
    Matrix4 built;
    perspective(&built, fieldOfView, zNear, zFar);
    lookAt(&built, eye, target, up);
    loadTransforms();
}

void D3DRasterizer::set2DProjection(float x0, float x1, float y0, float y1, float unused0,
                                    float unused1)
{
    Matrix4 built;
    screenProjection(&built, x0, x1, y0, y1, unused0, unused1);
    loadTransforms();
}

void D3DRasterizer::setWorldMatrix(Matrix4 world)
{
    RasterizerBase::setWorldMatrix(world);
    // Same order as loadTransforms; without a device only clipMatrix is updated, and only the
    // world matrix is sent once there is one.
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewMatrix);
    matrixMultiply(&clipMatrix, &clipMatrix, &worldMatrix);
    if (!device)
        return;
    D3DMATRIX rows = transposed(worldMatrix);
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &rows);
}

// Direct3D multiplies row vectors: each base matrix goes in transposed, and world, view and
// projection compose to the same clip matrix as everywhere else.
void D3DRasterizer::loadTransforms()
{
    matrixMultiply(&clipMatrix, &projectionMatrix, &viewMatrix);
    matrixMultiply(&clipMatrix, &clipMatrix, &worldMatrix);
    if (!device)
        return;
    D3DMATRIX world = transposed(worldMatrix);
    D3DMATRIX view = transposed(viewMatrix);
    D3DMATRIX projection = transposed(projectionMatrix);
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    device->SetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
}

void D3DRasterizer::setViewport(int, int, int width, int height)
{
    // x and y are ignored. An unchanged size returns at once, and with no context only the size is
    // stored.
    if (static_cast<float>(width) == viewportWidth && static_cast<float>(height) == viewportHeight)
        return;
    viewportWidth = static_cast<float>(width);
    viewportHeight = static_cast<float>(height);
    if (!context)
        return;
    // A failed resize of the context is reported as fatal.
    if (FAILED(recordD3dxResult(
            context->Resize(static_cast<DWORD>(width), static_cast<DWORD>(height)))))
        fatalD3dxReport(window);
    D3DVIEWPORT7 viewport = {
        0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), viewportMinZ, viewportMaxZ};
    device->SetViewport(&viewport);
}

void D3DRasterizer::endFrame()
{
    device->EndScene();
    // A lost surface is restored before the next scene begins, and a new scene is begun straight
    // away, so drawing between two endFrame calls falls inside one scene.
    if (context->UpdateFrame(0) == DDERR_SURFACELOST)
        context->RestoreSurfaces();
    device->BeginScene();
}

void D3DRasterizer::enable(int feature)
{
    // Texturing comes back by selecting the current texture again; features other than texture and
    // dither are ignored here.
    if (feature == FeatureTexture2D)
        selectTexture(0, currentTextureId, currentTextureMode);
    else if (feature == FeatureDither)
        device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, TRUE);
}

void D3DRasterizer::disable(int feature)
{
    if (feature == FeatureTexture2D) {
        // Turning texturing off disables both the colour and alpha operations of stage 0, leaving
        // vertex colour alone.
        device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    } else if (feature == FeatureDither) {
        device->SetRenderState(D3DRENDERSTATE_DITHERENABLE, FALSE);
    }
}

void D3DRasterizer::setBlend(int sourceFactor, int destinationFactor)
{
    // Blending is switched on by every call; the two factors are mapped to Direct3D blend values
    // through blendFor.
    device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRENDERSTATE_SRCBLEND, blendFor(sourceFactor));
    device->SetRenderState(D3DRENDERSTATE_DESTBLEND, blendFor(destinationFactor));
}

int D3DRasterizer::getMaxTextureSize()
{
    D3DDEVICEDESC7 caps = {};
    // Before open the caps stay zeroed, so usableTextureSize is given 0.
    if (device)
        device->GetCaps(&caps);
    return usableTextureSize(caps.dwMaxTextureWidth);
}

const char* D3DRasterizer::getDescription()
{
    // Uses the index chosen at construction, which may be -1.
    return deviceShortDescription(chosenDevice);
}

int D3DRasterizer::getTextureMemory()
{
    return textureMemoryFigure;
}
