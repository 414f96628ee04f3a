#pragma once
#include "D3dx.h"

// The rendering context for one window: windowed, a back buffer copied into the window's part
// of the primary surface through a clipper; full screen, a flip chain in exclusive mode.
class D3dxContext final : public ID3DXContext
{
  public:
    struct Request
    {
        // Null for the primary display.
        const GUID* driverGuid;
        GUID deviceGuid;
        bool fullScreen;
        HWND window;
        HWND focusWindow;
        DWORD colourBits;
        DWORD width;
        DWORD height;
        DWORD refreshRate;
    };

    HRESULT create(const Request& request);

    ULONG Release() override;
    IDirectDraw7* GetDD() override;
    IDirect3D7* GetD3D() override;
    IDirect3DDevice7* GetD3DDevice() override;
    HRESULT SetClearColor(D3DCOLOR colour) override;
    HRESULT SetClearDepth(float depth) override;
    HRESULT Clear(DWORD flags) override;
    HRESULT UpdateFrame(DWORD flags) override;
    HRESULT RestoreSurfaces() override;
    HRESULT Resize(DWORD width, DWORD height) override;

  private:
    ~D3dxContext();
    HRESULT createFullScreenChain(const Request& request);
    HRESULT createWindowedBuffers(const Request& request);
    HRESULT createBackBuffer(DWORD width, DWORD height, IDirectDrawSurface7** surface);

    GUID deviceGuid = {};
    bool fullScreen = false;
    HWND window = nullptr;
    HWND cooperativeWindow = nullptr;
    IDirectDraw7* directDraw = nullptr;
    IDirect3D7* direct3D = nullptr;
    IDirect3DDevice7* device = nullptr;
    IDirectDrawSurface7* primary = nullptr;
    IDirectDrawSurface7* backBuffer = nullptr;
    IDirectDrawClipper* clipper = nullptr;
    D3DCOLOR clearColour = 0;
    float clearDepth = 1.0f;
};
