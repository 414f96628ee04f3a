// Our Direct3D utility layer on the real DirectDraw 7 / Direct3D 7: starts, devices, contexts,
// textures.
#include "D3dxState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// "STATIC" is a predefined Windows control class, so the fixture can make plain windows without
// registering a class of its own.
constexpr const char* testWindowClass = "STATIC";
// Every context and its window are made at 64 x 48; the resize test halves this to 32 x 24.
constexpr DWORD width = 64;
constexpr DWORD height = 48;

// dwSize must be set before GetSurfaceDesc, which DirectDraw checks against the structure it
// expects. The call's result is not checked, so a failed call hands back the zeroed description.
DDSURFACEDESC2 describeSurface(IDirectDrawSurface7* surface)
{
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    surface->GetSurfaceDesc(&description);
    return description;
}

// Each test starts and ends with the library state reset. A test that leaves D3DX started or a
// context alive therefore cannot change the next test's device counts.
class D3dxContextTest : public testing::Test
{
  protected:
    void SetUp() override { resetD3dxState(); }

    // The context is released before its window is destroyed, and the library state is reset last,
    // after both.
    void TearDown() override
    {
        if (context)
            context->Release();
        if (window)
            DestroyWindow(window);
        resetD3dxState();
    }

    // Makes a 64 x 48 popup window and a context on it for the given device index; depthBits 0
    // asks for no depth buffer. The window is stored even when the context call fails, so TearDown
    // still destroys it.
    HRESULT createContext(DWORD deviceIndex, DWORD depthBits = 0)
    {
        window = CreateWindowExA(0, testWindowClass, "d3dx", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, nullptr, nullptr);
        return D3DXCreateContextEx(deviceIndex, 0, window, nullptr, D3DX_DEFAULT, 0, depthBits, 0,
                                   1, width, height, D3DX_DEFAULT, &context);
    }

    // Both are owned by the fixture; TearDown releases or destroys whichever is left non-null.
    HWND window = nullptr;
    ID3DXContext* context = nullptr;
};

// Two starts need two stops. After the first stop the device list keeps its count, after the
// second it is empty, and a third stop reports that nothing is started.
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
    D3DX_DEVICEDESC description = {};
    EXPECT_EQ(D3DXERR_NOTINITIALIZED, D3DXGetDeviceDescription(0, &description));
    ASSERT_EQ(S_OK, D3DXInitialize());
    const DWORD count = D3DXGetDeviceCount();
    for (DWORD i = 0; i < count; ++i) {
        ASSERT_EQ(S_OK, D3DXGetDeviceDescription(i, &description));
        EXPECT_EQ(i, description.deviceIndex);
        EXPECT_NE(nullptr, std::strstr(description.driverDesc, " \\ ")) << description.driverDesc;
    }
    EXPECT_EQ(D3DXERR_INVALIDDEVICEINDEX, D3DXGetDeviceDescription(count, &description));
    D3DXUninitialize();
}

// createContext still makes a window here, which TearDown destroys; the context pointer must stay
// null when creation fails.
TEST_F(D3dxContextTest, NoContextBeforeTheLibraryIsStarted)
{
    EXPECT_EQ(D3DXERR_NOTINITIALIZED, createContext(D3DX_DEFAULT));
    EXPECT_EQ(nullptr, context);
}

TEST_F(D3dxContextTest, NoContextForAnUnlistedDeviceADepthBufferOrNoWindow)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    // An index equal to the count is one past the last listed device.
    EXPECT_EQ(D3DXERR_INVALIDDEVICEINDEX, createContext(D3DXGetDeviceCount()));
    // A 16-bit depth buffer on device 0 is refused as unsupported; this reuses the window made by
    // the failed call above.
    EXPECT_EQ(D3DXERR_UNSUPPORTEDREQUEST,
              D3DXCreateContextEx(0, 0, window, nullptr, D3DX_DEFAULT, 0, 16, 0, 1, width, height,
                                  D3DX_DEFAULT, &context));
    EXPECT_EQ(nullptr, context);
    // A null window is reported as a bad parameter, not as an unsupported request.
    EXPECT_EQ(D3DXERR_INVALIDPARAMETER,
              D3DXCreateContextEx(0, 0, nullptr, nullptr, D3DX_DEFAULT, 0, 0, 0, 1, width, height,
                                  D3DX_DEFAULT, &context));
    EXPECT_EQ(nullptr, context);
    D3DXUninitialize();
}

TEST_F(D3dxContextTest, TheDefaultDeviceIsTheFirstThatDrawsInHardware)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    D3DX_DEVICEDESC description = {};
    // Walks the descriptions until GetDeviceDescription fails, stopping at the first hardware
    // device. If no device has hardware, the loop ends on the last description and the ASSERT
    // stops the test.
    for (DWORD i = 0; D3DXGetDeviceDescription(i, &description) == S_OK; ++i)
        if (description.hardware)
            break;
    ASSERT_TRUE(description.hardware);
    ASSERT_EQ(S_OK, createContext(D3DX_DEFAULT));
    // The test releases the pointer it gets back, so each GetD3DDevice call is treated as handing
    // over a reference of its own.
    IDirect3DDevice7* device = context->GetD3DDevice();
    D3DDEVICEDESC7 caps = {};
    device->GetCaps(&caps);
    device->Release();
    // The default context's device must report the same GUID as the first hardware device in the
    // list.
    EXPECT_TRUE(IsEqualGUID(description.deviceGuid, caps.deviceGUID));
    D3DXUninitialize();
}

TEST_F(D3dxContextTest, EveryListedDeviceGivesAContextThatClearsAndPresents)
{
    ASSERT_EQ(S_OK, D3DXInitialize());
    const DWORD count = D3DXGetDeviceCount();
    // For every listed index, a fresh window and context must clear target and depth, present with
    // UpdateFrame(0) and resize to 32 x 24.
    for (DWORD i = 0; i < count; ++i) {
        ASSERT_EQ(S_OK, createContext(i)) << "device " << i;
        IDirect3DDevice7* device = context->GetD3DDevice();
        ASSERT_NE(nullptr, device);
        device->Release();
        EXPECT_EQ(S_OK, context->SetClearColor(0xFF102030));
        EXPECT_EQ(S_OK, context->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) << "device " << i;
        EXPECT_EQ(S_OK, context->UpdateFrame(0)) << "device " << i;
        EXPECT_EQ(S_OK, context->Resize(width / 2, height / 2)) << "device " << i;
        // Released and nulled inside the loop, so the next index gets a fresh window and context
        // and TearDown does not release them twice.
        context->Release();
        context = nullptr;
        DestroyWindow(window);
        window = nullptr;
    }
    D3DXUninitialize();
}

// A 4 x 4 staging surface of red A8R8G8B8 pixels and a 4 x 4 R5G6B5 texture on the default
// device.
class D3dxTextureTest : public D3dxContextTest
{
  protected:
    void SetUp() override
    {
        // Order matters: D3DX is started, then the default context is made, then the device and
        // DirectDraw object are taken from it, the staging surface is filled and the texture is
        // made.
        D3dxContextTest::SetUp();
        ASSERT_EQ(S_OK, D3DXInitialize());
        ASSERT_EQ(S_OK, createContext(D3DX_DEFAULT));
        device = context->GetD3DDevice();
        directDraw = context->GetDD();
        makeStaging();
        // Width, height, format, flags and mipMaps are in and out: D3DXCreateTexture reads them as
        // requests and writes back what it made.
        DWORD textureWidth = side;
        DWORD textureHeight = side;
        D3DX_SURFACEFORMAT format = D3DX_SF_R5G6B5;
        ASSERT_EQ(S_OK, D3DXCreateTexture(device, &flags, &textureWidth, &textureHeight, &format,
                                          nullptr, &texture, &mipMaps));
    }

    void TearDown() override
    {
        // The surfaces and interfaces taken from the context are released before D3DXUninitialize
        // and before the base releases the context and window. The null check skips any left unset
        // by a SetUp that stopped early.
        for (IUnknown* object :
             {static_cast<IUnknown*>(texture), static_cast<IUnknown*>(staging),
              static_cast<IUnknown*>(directDraw), static_cast<IUnknown*>(device)})
            if (object)
                object->Release();
        D3DXUninitialize();
        D3dxContextTest::TearDown();
    }

    void makeStaging()
    {
        // A 4 x 4 A8R8G8B8 surface in system memory, with every pixel set to 0xFFFF0000 (alpha and
        // red full).
        DDSURFACEDESC2 staged = {};
        staged.dwSize = sizeof staged;
        staged.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        staged.dwWidth = side;
        staged.dwHeight = side;
        staged.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        D3DXMakeDDPixelFormat(D3DX_SF_A8R8G8B8, &staged.ddpfPixelFormat);
        ASSERT_EQ(S_OK, directDraw->CreateSurface(&staged, &staging, nullptr));
        DDSURFACEDESC2 locked = {};
        locked.dwSize = sizeof locked;
        ASSERT_EQ(S_OK, staging->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr));
        // Rows are reached by byte offset y * lPitch, because the pitch may be wider than 4 pixels
        // x 4 bytes = 16. Within a row each pixel is one DWORD.
        for (DWORD y = 0; y < side; ++y)
            for (DWORD x = 0; x < side; ++x)
                reinterpret_cast<DWORD*>(static_cast<unsigned char*>(locked.lpSurface) +
                                         y * locked.lPitch)[x] = 0xFFFF0000;
        staging->Unlock(nullptr);
    }

    // Null rectangles stand for whole surfaces, and level D3DX_DEFAULT leaves the choice of level
    // to the library.
    HRESULT load(RECT* from, RECT* to, DWORD level = D3DX_DEFAULT,
                 D3DX_FILTERTYPE filter = D3DX_FT_LINEAR)
    {
        return D3DXLoadTextureFromSurface(device, texture, level, staging, from, to, filter);
    }

    static constexpr DWORD side = 4;
    IDirect3DDevice7* device = nullptr;
    IDirectDraw7* directDraw = nullptr;
    IDirectDrawSurface7* staging = nullptr;
    IDirectDrawSurface7* texture = nullptr;
    // What the caller asked for, as D3DXCreateTexture leaves it: any mip chain, five levels.
    DWORD flags = 0;
    DWORD mipMaps = 5;
};

// D3DXCreateTexture must have set NOMIPMAP in flags and brought the requested 5 levels down to 1.
TEST_F(D3dxTextureTest, ATextureTakesTheStagedPixelsInItsOwnFormat)
{
    // One level is all there is.
    EXPECT_NE(0u, flags & D3DX_TEXTURE_NOMIPMAP);
    EXPECT_EQ(1u, mipMaps);
    EXPECT_EQ(S_OK, load(nullptr, nullptr));
    DDSURFACEDESC2 read = {};
    read.dwSize = sizeof read;
    ASSERT_EQ(S_OK, texture->Lock(nullptr, &read, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    EXPECT_EQ(16u, read.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_EQ(0xF800u, read.ddpfPixelFormat.dwRBitMask);
    EXPECT_EQ(0x07E0u, read.ddpfPixelFormat.dwGBitMask);
    EXPECT_EQ(0x001Fu, read.ddpfPixelFormat.dwBBitMask);
    // The staged 0xFFFF0000 loses its alpha and keeps red at full; in R5G6B5 red is the top five
    // bits, so full red is 0xF800.
    EXPECT_EQ(0xF800, *static_cast<const WORD*>(read.lpSurface));
    texture->Unlock(nullptr);
}

// One requested texture size and the size the device must make from it.
struct SizeCase
{
    DWORD width, height;
    DWORD madeWidth, madeHeight;
};

// Wine's devices take textures only in powers of two, up to 16384 a side.
const SizeCase sizeCases[] = {
    {3, 5, 4, 8}, {64, 32, 64, 32},     {1, 1, 1, 1},
    {0, 0, 1, 1}, {20000, 2, 16384, 2}, {2, 20000, 2, 16384},
};

TEST_F(D3dxTextureTest, ATextureGrowsToPowersOfTwoWithinTheDevicesLimits)
{
    D3DDEVICEDESC7 caps = {};
    device->GetCaps(&caps);
    // These ASSERTs confirm the device needs powers of two and allows 16384 a side; the size table
    // rests on both.
    ASSERT_NE(0u, caps.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_POW2);
    ASSERT_EQ(16384u, caps.dwMaxTextureWidth);
    ASSERT_EQ(16384u, caps.dwMaxTextureHeight);
    // For example, 3 x 5 rounds up to 4 x 8, 0 x 0 becomes 1 x 1, and 20000 is held to 16384. The
    // written-back sizes and the surface's own description must both match.
    for (const SizeCase& c : sizeCases) {
        DWORD madeWidth = c.width;
        DWORD madeHeight = c.height;
        D3DX_SURFACEFORMAT format = D3DX_SF_R5G6B5;
        IDirectDrawSurface7* made = nullptr;
        ASSERT_EQ(S_OK, D3DXCreateTexture(device, nullptr, &madeWidth, &madeHeight, &format,
                                          nullptr, &made, nullptr))
            << c.width << " x " << c.height;
        EXPECT_EQ(c.madeWidth, madeWidth) << c.width << " x " << c.height;
        EXPECT_EQ(c.madeHeight, madeHeight) << c.width << " x " << c.height;
        const DDSURFACEDESC2 description = describeSurface(made);
        EXPECT_EQ(c.madeWidth, description.dwWidth) << c.width << " x " << c.height;
        EXPECT_EQ(c.madeHeight, description.dwHeight) << c.width << " x " << c.height;
        made->Release();
    }
}

struct AreaCase
{
    const char* what;
    RECT area;
    bool inside;
};

// The surfaces are 4 x 4; right and bottom are one past the last pixel.
const AreaCase areaCases[] = {
    {"whole", {0, 0, 4, 4}, true},
    {"middle", {1, 1, 3, 3}, true},
    {"one pixel", {3, 3, 4, 4}, true},
    {"left of the surface", {-1, 0, 4, 4}, false},
    {"above the surface", {0, -1, 4, 4}, false},
    {"too wide", {0, 0, 5, 4}, false},
    {"too high", {0, 0, 4, 5}, false},
    {"no width", {2, 0, 2, 4}, false},
    {"no height", {0, 2, 4, 2}, false},
};

TEST_F(D3dxTextureTest, LoadingRefusesAreasOutsideEitherSurface)
{
    // Each area is tried first as the source with the whole destination, then as the destination
    // with the whole source. Both surfaces are 4 x 4, so the same verdict is expected both times.
    for (const AreaCase& c : areaCases) {
        RECT area = c.area;
        const HRESULT expected = c.inside ? S_OK : D3DXERR_INVALIDPARAMETER;
        EXPECT_EQ(expected, load(&area, nullptr)) << "source " << c.what;
        EXPECT_EQ(expected, load(nullptr, &area)) << "destination " << c.what;
    }
}

TEST_F(D3dxTextureTest, LoadingFillsTheOneLevelWithTheLinearFilterOnly)
{
    // Level 0 is the one level there is, level 1 does not exist, and the cast filter value is
    // refused even at the default level.
    EXPECT_EQ(S_OK, load(nullptr, nullptr, 0));
    EXPECT_EQ(D3DXERR_INVALIDPARAMETER, load(nullptr, nullptr, 1));
    EXPECT_EQ(D3DXERR_INVALIDPARAMETER,
              load(nullptr, nullptr, D3DX_DEFAULT, static_cast<D3DX_FILTERTYPE>(1)));
}
} // namespace
