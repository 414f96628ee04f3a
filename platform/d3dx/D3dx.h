#pragma once
// Our small Direct3D utility layer over the system's DirectDraw 7 and Direct3D 7: device list,
// rendering context, texture helpers and error texts, just what the Direct3D plug-in uses.
#include <d3d.h>
#include <ddraw.h>
#include <windows.h>

// "Pick it yourself": the default device, the display's colour depth, refresh rate or all levels.
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFF;

constexpr DWORD D3DX_CONTEXT_FULLSCREEN = 1;
constexpr DWORD D3DX_TEXTURE_NOMIPMAP = 0x100;

enum D3DX_SURFACEFORMAT : int
{
    D3DX_SF_UNKNOWN = 0,
    D3DX_SF_R8G8B8 = 1,
    D3DX_SF_A8R8G8B8 = 2,
    D3DX_SF_R5G6B5 = 4,
    D3DX_SF_R5G5B5 = 5,
    D3DX_SF_A1R5G5B5 = 8,
    D3DX_SF_X4R4G4B4 = 9,
    D3DX_SF_A4R4G4B4 = 10,
    D3DX_SF_L8 = 11,
    D3DX_SF_R3G3B2 = 21,
};

enum D3DX_FILTERTYPE : int
{
    D3DX_FT_LINEAR = 2,
};

constexpr int D3DX_DESCRIPTION_SIZE = 256;

struct D3DX_DEVICEDESC
{
    DWORD deviceIndex;
    // The display driver (the primary display has none) and the Direct3D device on it.
    BOOL primaryDriver;
    GUID driverGuid;
    GUID deviceGuid;
    // Whether the device rasterises in hardware; the default device is the first that does.
    BOOL hardware;
    // "<display driver> \ <Direct3D device>", as the two describe themselves.
    char driverDesc[D3DX_DESCRIPTION_SIZE];
};

// Our own failure codes, besides those DirectDraw and Direct3D return.
constexpr HRESULT D3DXERR_NOTINITIALIZED = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2001);
constexpr HRESULT D3DXERR_NODIRECT3DDEVICES = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2002);
constexpr HRESULT D3DXERR_INVALIDDEVICEINDEX = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2003);
constexpr HRESULT D3DXERR_UNSUPPORTEDREQUEST = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2004);
constexpr HRESULT D3DXERR_TEXTUREFORMATUNAVAILABLE =
    MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2005);
constexpr HRESULT D3DXERR_INVALIDPARAMETER = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2006);
constexpr HRESULT D3DXERR_NODIRECTX7 = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x2007);

// A window's DirectDraw object, Direct3D device, and the buffers it draws into and presents.
// The Get functions hand out a reference the caller releases.
class ID3DXContext
{
  public:
    virtual ULONG Release() = 0;
    virtual IDirectDraw7* GetDD() = 0;
    virtual IDirect3D7* GetD3D() = 0;
    virtual IDirect3DDevice7* GetD3DDevice() = 0;
    virtual HRESULT SetClearColor(D3DCOLOR colour) = 0;
    virtual HRESULT SetClearDepth(float depth) = 0;
    // D3DCLEAR_TARGET and D3DCLEAR_ZBUFFER; a buffer the context lacks is left out.
    virtual HRESULT Clear(DWORD flags) = 0;
    virtual HRESULT UpdateFrame(DWORD flags) = 0;
    virtual HRESULT RestoreSurfaces() = 0;
    virtual HRESULT Resize(DWORD width, DWORD height) = 0;

  protected:
    ~ID3DXContext() = default;
};

// Starts and stops the library; calls nest. Initialize lists the devices of every display.
HRESULT D3DXInitialize();
HRESULT D3DXUninitialize();
DWORD D3DXGetDeviceCount();
HRESULT D3DXGetDeviceDescription(DWORD deviceIndex, D3DX_DEVICEDESC* description);

// Depth and stencil buffers are not offered: depth and stencil bits must be 0. One back buffer.
HRESULT D3DXCreateContextEx(DWORD deviceIndex, DWORD flags, HWND window, HWND focusWindow,
                            DWORD colourBits, DWORD alphaBits, DWORD depthBits, DWORD stencilBits,
                            DWORD backBuffers, DWORD width, DWORD height, DWORD refreshRate,
                            ID3DXContext** context);

// The text for a result code, cut to fit size characters with its terminating zero.
void D3DXGetErrorString(HRESULT result, DWORD size, char* text);

HRESULT D3DXMakeDDPixelFormat(D3DX_SURFACEFORMAT format, DDPIXELFORMAT* pixelFormat);

// A single-level texture in exactly the given format, no bigger than the device allows; width
// and height come back as made. Fails when the device does not take the format. No palettes.
HRESULT D3DXCreateTexture(IDirect3DDevice7* device, DWORD* flags, DWORD* width, DWORD* height,
                          D3DX_SURFACEFORMAT* format, IDirectDrawPalette* palette,
                          IDirectDrawSurface7** texture, DWORD* mipMapCount);

// Copies source into the texture, converting the format and scaling bilinearly when the sizes
// differ; null rectangles mean the whole surface. Level D3DX_DEFAULT or 0: the texture's one level.
HRESULT D3DXLoadTextureFromSurface(IDirect3DDevice7* device, IDirectDrawSurface7* texture,
                                   DWORD mipLevel, IDirectDrawSurface7* source, RECT* sourceRect,
                                   RECT* destinationRect, D3DX_FILTERTYPE filter);
