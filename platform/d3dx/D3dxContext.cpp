/*
 * Opens DirectDraw 7 on one display driver and builds either an exclusive full-screen flip chain
 * or a windowed primary surface with a clipper and an offscreen back buffer. It then creates a
 * Direct3D 7 device that renders into that back buffer. create must run before any other member;
 * on failure the caller calls Release, whose destructor frees whatever was already made. Frames
 * are drawn into the back buffer and shown by UpdateFrame, which flips or blits into the window's
 * client area.
 */
#include "D3dxContext.h"

#include "D3dxState.h"
#include "DirectDrawEntries.h"

namespace {
// Nulling the pointer after the release keeps the destructor from releasing the same interface
// twice; a null pointer is skipped.
template <class T> void releaseAndClear(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// The caller gets its own reference and must Release it.
template <class T> T* addReference(T* object)
{
    if (object)
        object->AddRef();
    return object;
}

// Zeroes the whole description and sets dwSize, so DirectDraw reads only the given flags and caps.
DDSURFACEDESC2 surfaceDescription(DWORD flags, DWORD caps)
{
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.ddsCaps.dwCaps = caps;
    return description;
}

// The software rasteriser draws into system memory, hardware devices into video memory.
DWORD memoryFor(const GUID& deviceGuid)
{
    return IsEqualGUID(deviceGuid, IID_IDirect3DRGBDevice) ? DDSCAPS_SYSTEMMEMORY
                                                           : DDSCAPS_VIDEOMEMORY;
}
} // namespace

HRESULT D3dxContext::create(const Request& request)
{
    // The settings are stored before anything can fail, because the destructor reads fullScreen
    // and cooperativeWindow to undo the display mode.
    deviceGuid = request.deviceGuid;
    fullScreen = request.fullScreen;
    window = request.window;
    // Without a focus window, the render window itself takes the cooperative level.
    cooperativeWindow = request.focusWindow ? request.focusWindow : request.window;
    HRESULT result =
        directDrawCreateEx(const_cast<GUID*>(request.driverGuid),
                           reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr);
    if (FAILED(result))
        return result;
    // Full screen takes the display exclusively so the mode can change and the chain can flip;
    // windowed shares it.
    result = directDraw->SetCooperativeLevel(
        cooperativeWindow, fullScreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN : DDSCL_NORMAL);
    if (FAILED(result))
        return result;
    // The surfaces must exist before the device, which is created on backBuffer as its render
    // target.
    result = fullScreen ? createFullScreenChain(request) : createWindowedBuffers(request);
    if (FAILED(result))
        return result;
    result = directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D));
    if (FAILED(result))
        return result;
    return direct3D->CreateDevice(deviceGuid, backBuffer, &device);
}

HRESULT D3dxContext::createFullScreenChain(const Request& request)
{
    DDSURFACEDESC2 mode = {};
    mode.dwSize = sizeof mode;
    HRESULT result = directDraw->GetDisplayMode(&mode);
    if (FAILED(result))
        return result;
    // D3DX_DEFAULT keeps the desktop's current colour depth, and a refresh rate of 0 leaves the
    // choice to DirectDraw.
    const DWORD bits = request.colourBits == D3DX_DEFAULT ? mode.ddpfPixelFormat.dwRGBBitCount
                                                          : request.colourBits;
    const DWORD refresh = request.refreshRate == D3DX_DEFAULT ? 0 : request.refreshRate;
    result = directDraw->SetDisplayMode(request.width, request.height, bits, refresh, 0);
    if (FAILED(result))
        return result;
    // One complex flipping primary with one attached back buffer; DDSCAPS_3DDEVICE lets Direct3D
    // render into the chain.
    DDSURFACEDESC2 chain = surfaceDescription(DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
                                              DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP |
                                                  DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE);
    chain.dwBackBufferCount = 1;
    result = directDraw->CreateSurface(&chain, &primary, nullptr);
    if (FAILED(result))
        return result;
    DDSCAPS2 backCaps = {};
    backCaps.dwCaps = DDSCAPS_BACKBUFFER;
    // The back buffer comes with its own reference, which the destructor releases separately from
    // primary.
    return primary->GetAttachedSurface(&backCaps, &backBuffer);
}

HRESULT D3dxContext::createWindowedBuffers(const Request& request)
{
    // The primary surface spans the whole desktop; the clipper bound to the window confines later
    // blits to the window's visible part.
    DDSURFACEDESC2 screen = surfaceDescription(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE);
    HRESULT result = directDraw->CreateSurface(&screen, &primary, nullptr);
    if (FAILED(result))
        return result;
    result = directDraw->CreateClipper(0, &clipper, nullptr);
    if (FAILED(result))
        return result;
    clipper->SetHWnd(0, window);
    primary->SetClipper(clipper);
    return createBackBuffer(request.width, request.height, &backBuffer);
}

// Makes an offscreen 3D surface in the memory memoryFor picks for the device; Resize also uses it
// for the replacement buffer.
HRESULT D3dxContext::createBackBuffer(DWORD width, DWORD height, IDirectDrawSurface7** surface)
{
    DDSURFACEDESC2 back =
        surfaceDescription(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
                           DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | memoryFor(deviceGuid));
    back.dwWidth = width;
    back.dwHeight = height;
    return directDraw->CreateSurface(&back, surface, nullptr);
}

// Releases in dependency order: the device before Direct3D and the surfaces it draws on, and all
// of them before DirectDraw.
D3dxContext::~D3dxContext()
{
    releaseAndClear(device);
    releaseAndClear(direct3D);
    releaseAndClear(backBuffer);
    releaseAndClear(clipper);
    releaseAndClear(primary);
    if (directDraw && fullScreen) {
        directDraw->RestoreDisplayMode();
        directDraw->SetCooperativeLevel(cooperativeWindow, DDSCL_NORMAL);
    }
    releaseAndClear(directDraw);
}

ULONG D3dxContext::Release()
{
    // Deletes at once; interfaces handed out by GetDD and the others keep their own references.
    delete this;
    return 0;
}

IDirectDraw7* D3dxContext::GetDD()
{
    return addReference(directDraw);
}

IDirect3D7* D3dxContext::GetD3D()
{
    return addReference(direct3D);
}

IDirect3DDevice7* D3dxContext::GetD3DDevice()
{
    return addReference(device);
}

HRESULT D3dxContext::SetClearColor(D3DCOLOR colour)
{
    clearColour = colour;
    return S_OK;
}

HRESULT D3dxContext::SetClearDepth(float depth)
{
    clearDepth = depth;
    return S_OK;
}

// The context has no depth buffer; asking the device to clear one would clear nothing at all.
HRESULT D3dxContext::Clear(DWORD flags)
{
    // Only the target bit is passed on: D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER clears just the target,
    // and D3DCLEAR_ZBUFFER alone returns S_OK without calling the device.
    const DWORD present = flags & D3DCLEAR_TARGET;
    if (present == 0)
        return S_OK;
    return device->Clear(0, nullptr, present, clearColour, clearDepth, 0);
}

// The flags are not read.
HRESULT D3dxContext::UpdateFrame(DWORD)
{
    if (fullScreen)
        return primary->Flip(nullptr, DDFLIP_WAIT);
    // The primary is in screen coordinates, so the client rectangle is mapped there; Blt then
    // stretches the whole back buffer onto it, or copies one to one when the sizes match.
    RECT target = {};
    GetClientRect(window, &target);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&target), 2);
    return primary->Blt(&target, backBuffer, nullptr, DDBLT_WAIT, nullptr);
}

HRESULT D3dxContext::RestoreSurfaces()
{
    // Gives back the memory of every surface of this DirectDraw object after it was lost; their
    // contents must be drawn again.
    return directDraw->RestoreAllSurfaces();
}

// A flip chain always covers the display mode it was made for; only a window's buffer follows
// the window's size.
HRESULT D3dxContext::Resize(DWORD width, DWORD height)
{
    if (fullScreen)
        return S_OK;
    // The new buffer is made and set as render target before the old one is released, so on any
    // failure the device keeps the old buffer.
    IDirectDrawSurface7* resized = nullptr;
    HRESULT result = createBackBuffer(width, height, &resized);
    if (FAILED(result))
        return result;
    result = device->SetRenderTarget(resized, 0);
    if (FAILED(result)) {
        resized->Release();
        return result;
    }
    backBuffer->Release();
    backBuffer = resized;
    return S_OK;
}

HRESULT D3DXCreateContextEx(DWORD deviceIndex, DWORD flags, HWND window, HWND focusWindow,
                            DWORD colourBits, DWORD alphaBits, DWORD depthBits, DWORD stencilBits,
                            DWORD backBuffers, DWORD width, DWORD height, DWORD refreshRate,
                            ID3DXContext** context)
{
    if (!context || !window)
        return D3DXERR_INVALIDPARAMETER;
    *context = nullptr;
    if (d3dxState().startCount == 0)
        return D3DXERR_NOTINITIALIZED;
    // Only a plain colour buffer with exactly one back buffer can be made; any alpha, depth or
    // stencil bits are refused.
    if (alphaBits != 0 || depthBits != 0 || stencilBits != 0 || backBuffers != 1)
        return D3DXERR_UNSUPPORTEDREQUEST;
    // D3DX_DEFAULT picks the first hardware device, as d3dxDevice decides.
    const D3DX_DEVICEDESC* chosen = d3dxDevice(deviceIndex);
    if (!chosen)
        return D3DXERR_INVALIDDEVICEINDEX;
    auto* made = new D3dxContext;
    const HRESULT result =
        made->create({chosen->primaryDriver ? nullptr : &chosen->driverGuid, chosen->deviceGuid,
                      (flags & D3DX_CONTEXT_FULLSCREEN) != 0, window, focusWindow, colourBits,
                      width, height, refreshRate});
    if (FAILED(result)) {
        // Release runs the destructor, which frees whatever create built before it failed.
        made->Release();
        return result;
    }
    *context = made;
    return S_OK;
}
