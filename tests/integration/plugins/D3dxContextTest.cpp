// Our Direct3D utility layer on the real DirectDraw 7 / Direct3D 7: starts, devices, contexts,
// textures.
#include "D3dxState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
constexpr const char* testWindowClass = "STATIC";
constexpr DWORD width = 64;
constexpr DWORD height = 48;

class D3dxContextTest : public testing::Test
{
  protected:
    void SetUp() override { resetD3dxState(); }

    void TearDown() override
    {
        if (context)
            context->Release();
        if (window)
            DestroyWindow(window);
        resetD3dxState();
    }

    HRESULT createContext(DWORD deviceIndex, DWORD depthBits = 0)
    {
        window = CreateWindowExA(0, testWindowClass, "d3dx", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, nullptr, nullptr);
        return D3DXCreateContextEx(deviceIndex, 0, window, nullptr, D3DX_DEFAULT, 0, depthBits, 0,
                                   1, width, height, D3DX_DEFAULT, &context);
    }

    HWND window = nullptr;
    ID3DXContext* context = nullptr;
};

TEST_F(D3dxContextTest, StartsNestAndTheLastStopForgetsTheDevices)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    ASSERT_EQ(S_OK, D3DXInitialize());
    const DWORD count = D3DXGetDeviceCount();
    EXPECT_GT(count, 0u);
    EXPECT_EQ(S_OK, D3DXUninitialize());
    EXPECT_EQ(count, D3DXGetDeviceCount());
    EXPECT_EQ(S_OK, D3DXUninitialize());
    EXPECT_EQ(0u, D3DXGetDeviceCount());
    EXPECT_EQ(D3DXERR_NOTINITIALIZED, D3DXUninitialize());
}

TEST_F(D3dxContextTest, DescriptionsNameTheDisplayDriverAndTheDevice)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    D3DX_DEVICEDESC description = {};
    ASSERT_EQ(S_OK, D3DXGetDeviceDescription(0, &description));
    EXPECT_EQ(0u, description.deviceIndex);
    EXPECT_NE(nullptr, std::strstr(description.driverDesc, " \\ "));
    EXPECT_EQ(D3DXERR_INVALIDDEVICEINDEX,
              D3DXGetDeviceDescription(D3DXGetDeviceCount(), &description));
    D3DXUninitialize();
}

TEST_F(D3dxContextTest, NoContextBeforeTheLibraryIsStarted)
{
    EXPECT_EQ(D3DXERR_NOTINITIALIZED, createContext(D3DX_DEFAULT));
    EXPECT_EQ(nullptr, context);
}

TEST_F(D3dxContextTest, NoContextForAnUnlistedDeviceOrADepthBuffer)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    EXPECT_EQ(D3DXERR_INVALIDDEVICEINDEX, createContext(D3DXGetDeviceCount()));
    EXPECT_EQ(D3DXERR_UNSUPPORTEDREQUEST,
              D3DXCreateContextEx(0, 0, window, nullptr, D3DX_DEFAULT, 0, 16, 0, 1, width, height,
                                  D3DX_DEFAULT, &context));
    EXPECT_EQ(nullptr, context);
    D3DXUninitialize();
}

TEST_F(D3dxContextTest, EveryListedDeviceGivesAContextThatClearsAndPresents)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    const DWORD count = D3DXGetDeviceCount();
    for (DWORD i = 0; i < count; ++i) {
        ASSERT_EQ(S_OK, createContext(i)) << "device " << i;
        IDirect3DDevice7* device = context->GetD3DDevice();
        ASSERT_NE(nullptr, device);
        device->Release();
        EXPECT_EQ(S_OK, context->SetClearColor(0xFF102030));
        EXPECT_EQ(S_OK, context->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) << "device " << i;
        EXPECT_EQ(S_OK, context->UpdateFrame(0)) << "device " << i;
        EXPECT_EQ(S_OK, context->Resize(width / 2, height / 2)) << "device " << i;
        context->Release();
        context = nullptr;
        DestroyWindow(window);
        window = nullptr;
    }
    D3DXUninitialize();
}

TEST_F(D3dxContextTest, ATextureTakesTheStagedPixelsInItsOwnFormat)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    ASSERT_EQ(S_OK, createContext(D3DX_DEFAULT));
    IDirect3DDevice7* device = context->GetD3DDevice();
    IDirectDraw7* directDraw = context->GetDD();
    DDSURFACEDESC2 staged = {};
    staged.dwSize = sizeof staged;
    staged.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    staged.dwWidth = 4;
    staged.dwHeight = 4;
    staged.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    D3DXMakeDDPixelFormat(D3DX_SF_A8R8G8B8, &staged.ddpfPixelFormat);
    IDirectDrawSurface7* staging = nullptr;
    ASSERT_EQ(S_OK, directDraw->CreateSurface(&staged, &staging, nullptr));
    DDSURFACEDESC2 locked = {};
    locked.dwSize = sizeof locked;
    ASSERT_EQ(S_OK, staging->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<DWORD*>(static_cast<unsigned char*>(locked.lpSurface) +
                                     y * locked.lPitch)[x] = 0xFFFF0000;
    staging->Unlock(nullptr);

    DWORD flags = D3DX_TEXTURE_NOMIPMAP;
    DWORD textureWidth = 4;
    DWORD textureHeight = 4;
    D3DX_SURFACEFORMAT format = D3DX_SF_R5G6B5;
    DWORD mipMaps = 1;
    IDirectDrawSurface7* texture = nullptr;
    ASSERT_EQ(S_OK, D3DXCreateTexture(device, &flags, &textureWidth, &textureHeight, &format,
                                      nullptr, &texture, &mipMaps));
    EXPECT_EQ(S_OK, D3DXLoadTextureFromSurface(device, texture, D3DX_DEFAULT, staging, nullptr,
                                               nullptr, D3DX_FT_LINEAR));
    RECT outside = {0, 0, 5, 4};
    EXPECT_EQ(D3DXERR_INVALIDPARAMETER,
              D3DXLoadTextureFromSurface(device, texture, D3DX_DEFAULT, staging, &outside, nullptr,
                                         D3DX_FT_LINEAR));
    DDSURFACEDESC2 read = {};
    read.dwSize = sizeof read;
    ASSERT_EQ(S_OK, texture->Lock(nullptr, &read, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    EXPECT_EQ(16u, read.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_EQ(0xF800, *static_cast<const WORD*>(read.lpSurface));
    texture->Unlock(nullptr);

    texture->Release();
    staging->Release();
    directDraw->Release();
    device->Release();
    D3DXUninitialize();
}
} // namespace
