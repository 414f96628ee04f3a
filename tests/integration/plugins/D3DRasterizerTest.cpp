// The Direct3D plug-in's device list and rasterizer on the real DirectDraw 7 / Direct3D 7.
#include "D3DRasterizer.h"
#include "ApplicationObject.h"
#include "D3dDeviceList.h"
#include "D3dxFailure.h"
#include "NearlyEqual.h"
#include "PixelLayout.h"
#include "PluginSettings.h"
#include "ProgramRun.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <float.h>
#include <string>
#include <vector>

namespace {
// The text deviceShortDescription returns for any index with no listed device, including every
// index before the list is filled.
constexpr const char* notFound = "not found";
// Windows predefines the STATIC class, so the tests can make a window without registering a class
// of their own.
constexpr const char* testWindowClass = "STATIC";
constexpr int windowWidth = 160;
constexpr int windowHeight = 120;

// Returns a lower-case copy of the text, to check that device names are matched case-sensitively.
std::string lowerCase(std::string text)
{
    // Each char is cast to unsigned char first, because std::tolower is undefined for negative
    // values other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only deviceShortDescription is called after the reset, so the list stays empty and index 0 is
// already outside it.
TEST(D3dDeviceListTest, NothingIsFoundBeforeTheDevicesAreListed)
{
    resetD3dDeviceList();
    EXPECT_STREQ(notFound, deviceShortDescription(0));
}

TEST(D3dDeviceListTest, EveryListedDeviceHasAShortNameAndNoneOutsideTheList)
{
    resetD3dDeviceList();
    // Calling deviceCount fills the list; every later lookup in this test reads from that list.
    const int count = deviceCount();
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        std::printf("device %d: %s\n", i, deviceShortDescription(i));
        EXPECT_STRNE(notFound, deviceShortDescription(i));
        EXPECT_STRNE("", deviceShortDescription(i));
    }
    // Both neighbours of the valid range are checked: -1 below it and count just past it.
    EXPECT_STREQ(notFound, deviceShortDescription(-1));
    EXPECT_STREQ(notFound, deviceShortDescription(count));
}

// For each listed device, looking its name up again must return the same index.
TEST(D3dDeviceListTest, AShortNameFindsItsDeviceAgainButNotInOtherLetterCase)
{
    resetD3dDeviceList();
    const int count = deviceCount();
    for (int i = 0; i < count; ++i) {
        const std::string name = deviceShortDescription(i);
        EXPECT_EQ(i, deviceIndex(name.c_str())) << name;
        // A name with no upper-case letters is unchanged by lowerCase, so it cannot show case
        // sensitivity and is skipped.
        if (lowerCase(name) != name) {
            EXPECT_EQ(-1, deviceIndex(lowerCase(name).c_str())) << name;
        }
    }
    EXPECT_EQ(-1, deviceIndex("no such device"));
}

// GetProcAddress returns NULL when the export is missing, so a null result here means the DLL
// lacks that name. The cast goes through void* to turn FARPROC into the requested function-pointer
// type.
template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// As the settings program lists the devices: the library loaded by name, the three exports.
TEST(D3dDeviceExportsTest, TheLoadedLibraryListsItsDevicesByName)
{
    HMODULE library = LoadLibraryA("mv_d3d_rast.dll");
    ASSERT_NE(nullptr, library);
    auto count = exportOf<int (*)()>(library, "getD3DXDeviceCount");
    auto index = exportOf<int (*)(const char*)>(library, "getD3DXDeviceIndex");
    auto name = exportOf<const char* (*)(int)>(library, "getD3DXDeviceShortDescription");
    ASSERT_TRUE(count && index && name);
    // The library was just loaded and has not listed anything yet, so even index 0 is outside the
    // list.
    EXPECT_STREQ(notFound, name(0));
    const int devices = count();
    ASSERT_GT(devices, 0);
    // A second count must equal the first, which shows that counting again neither appends nor
    // changes the list.
    EXPECT_EQ(devices, count());
    const std::string last = name(devices - 1);
    // The last name must find its own index again across the DLL boundary, the same round trip the
    // in-process test checks.
    EXPECT_EQ(devices - 1, index(last.c_str()));
    EXPECT_STREQ(notFound, name(devices));
    FreeLibrary(library);
}

// Each test gets an empty device list, a cleared D3DX failure and its own settings object.
// TearDown frees the rasterizer and the window that tests open through openOnWindow.
class D3DRasterizerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetD3dDeviceList();
        resetD3dxFailure();
        // The rasterizer reads its driver name from these settings, so they must be installed
        // before any rasterizer is constructed.
        setPluginSettings(&settings);
    }

    void TearDown() override
    {
        // The rasterizer is freed before its window is destroyed, while the window it was opened
        // on still exists.
        rasterizer.reset();
        if (window)
            DestroyWindow(window);
        setPluginSettings(nullptr);
    }

    // Writes the driver name that the next rasterizer constructor looks up in the device list.
    void useDriver(const char* name)
    {
        // With "%s", snprintf cuts a long name to the buffer size and always ends it with a
        // terminator.
        std::snprintf(settings.rasterizer->directX7Driver,
                      sizeof settings.rasterizer->directX7Driver, "%s", name);
    }

    void openOnWindow(bool fullScreen = false, int width = windowWidth, int height = windowHeight)
    {
        // WS_POPUP has no border or caption, so the client area is exactly width by height pixels.
        window = CreateWindowExA(0, testWindowClass, "d3d", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        rasterizer = std::make_unique<D3DRasterizer>(fullScreen);
        rasterizer->open(window);
    }

    // Reads one texture-stage state of the open device. It returns 0 if the query leaves the value
    // untouched.
    DWORD textureStage(D3DTEXTURESTAGESTATETYPE state, DWORD stage = 0)
    {
        DWORD value = 0;
        rasterizer->d3dDevice()->GetTextureStageState(stage, state, &value);
        return value;
    }

    // Reads one render state of the open device, or 0 if the query leaves the value untouched.
    DWORD renderState(D3DRENDERSTATETYPE state)
    {
        DWORD value = 0;
        rasterizer->d3dDevice()->GetRenderState(state, &value);
        return value;
    }

    // What the device has drawn so far, read from its render target.
    Argb drawnPixel(int x, int y)
    {
        IDirectDrawSurface7* target = nullptr;
        // GetRenderTarget adds a reference, which the release at the end gives back.
        rasterizer->d3dDevice()->GetRenderTarget(&target);
        DDSURFACEDESC2 locked = {};
        locked.dwSize = sizeof locked;
        // Every channel is -1 when there is no target or the lock fails, so no test's expected 0
        // or 255 can pass by accident.
        Argb colour = {-1, -1, -1, -1};
        if (target &&
            SUCCEEDED(target->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) {
            const PixelLayout layout(locked.ddpfPixelFormat);
            // Rows are found by the surface's pitch, and a pixel within a row by the format's byte
            // size. For example, with a pitch of 640 and 4 bytes per pixel, (5, 5) lies 5 * 640 +
            // 5 * 4 = 3220 bytes in.
            const auto* row =
                static_cast<const unsigned char*>(locked.lpSurface) + y * locked.lPitch;
            colour = layout.read(row + x * layout.bytesPerPixel());
            target->Unlock(nullptr);
        }
        if (target)
            target->Release();
        return colour;
    }

    // Returns the render target's primary DirectDraw caps, or 0 when the device has no target.
    DWORD renderTargetCaps()
    {
        IDirectDrawSurface7* target = nullptr;
        rasterizer->d3dDevice()->GetRenderTarget(&target);
        if (!target)
            return 0;
        DDSCAPS2 caps = {};
        target->GetCaps(&caps);
        target->Release();
        return caps.dwCaps;
    }

    // Prepares untextured drawing onto black: the colour is cleared and blending set to one/zero,
    // so each primitive's vertex colours replace what lies beneath.
    void startFlatDrawing()
    {
        rasterizer->clear(true, 0, 0, 0, 1, false, 0);
        rasterizer->set2DProjection(0, 1, 0, 1, 0, 0);
        rasterizer->disable(FeatureTexture2D);
        rasterizer->setBlend(BlendOne, BlendZero);
    }

    ApplicationObject settings;
    HWND window = nullptr;
    std::unique_ptr<D3DRasterizer> rasterizer;
};

// Only the constructor runs here, with no open, so choosing the device depends on the settings
// alone.
TEST_F(D3DRasterizerTest, ADriverNameOfNoListedDeviceChoosesTheDefaultDevice)
{
    useDriver("no such device");
    rasterizer = std::make_unique<D3DRasterizer>(false);
    EXPECT_EQ(-1, rasterizer->deviceIndex());
    EXPECT_STREQ(notFound, rasterizer->getDescription());
}

TEST_F(D3DRasterizerTest, AListedDriverNameChoosesThatDevice)
{
    // At least two devices are needed for the first and last to be distinct choices.
    const int last = deviceCount() - 1;
    ASSERT_GE(last, 1);
    for (int index : {0, last}) {
        useDriver(deviceShortDescription(index));
        rasterizer = std::make_unique<D3DRasterizer>(false);
        EXPECT_EQ(index, rasterizer->deviceIndex());
        EXPECT_STREQ(deviceShortDescription(index), rasterizer->getDescription());
        // Each rasterizer is freed before the next is made, so only one exists at a time.
        rasterizer.reset();
    }
}

TEST_F(D3DRasterizerTest, ARasterizerFreedWithoutCloseStillStopsTheLibrary)
{
    openOnWindow();
    // The destructor alone, with no close call, must stop the library, so that D3DXGetDeviceCount
    // reports 0 afterwards.
    rasterizer.reset();
    EXPECT_EQ(0u, D3DXGetDeviceCount());
}

TEST_F(D3DRasterizerTest, AWindowedRasterizerDrawsIntoABufferOfItsOwn)
{
    openOnWindow();
    const DWORD caps = renderTargetCaps();
    // A windowed rasterizer must render into a plain off-screen surface rather than a flip chain.
    EXPECT_EQ(0u, caps & DDSCAPS_FLIP);
    EXPECT_NE(0u, caps & DDSCAPS_OFFSCREENPLAIN);
}

TEST_F(D3DRasterizerTest, OpenMakesTheStartTexture)
{
    openOnWindow();
    ASSERT_EQ(1, rasterizer->textureCount());
    // Open creates exactly one texture, under id 106.
    EXPECT_EQ(106, rasterizer->textureEntry(0).textureId);
    EXPECT_NE(nullptr, rasterizer->textureEntry(0).texture);
}

// DirectDraw requires dwSize to be set before GetSurfaceDesc fills the description.
DDSURFACEDESC2 describe(IDirectDrawSurface7* surface)
{
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    surface->GetSurfaceDesc(&description);
    return description;
}

TEST_F(D3DRasterizerTest, ATextureKeepsTheImageSizeAndItsFilters)
{
    openOnWindow();
    Image image;
    image.initImage(64, 32, ImageType24);
    // Per the expectations, the first filter argument becomes the magnification filter and the
    // second the minification filter. MipSingleLevel gives no mip filter.
    rasterizer->createTexture(900, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterNearest,
                              FilterLinear);
    ASSERT_EQ(2, rasterizer->textureCount());
    const D3DTextureEntry& entry = rasterizer->textureEntry(1);
    EXPECT_EQ(900, entry.textureId);
    EXPECT_EQ(D3DTFN_LINEAR, entry.minification);
    EXPECT_EQ(D3DTFG_POINT, entry.magnification);
    EXPECT_EQ(D3DTFP_NONE, entry.mip);
    const DDSURFACEDESC2 made = describe(entry.texture);
    // The surface keeps the image's 64 x 32 size rather than being made square.
    EXPECT_EQ(64u, made.dwWidth);
    EXPECT_EQ(32u, made.dwHeight);
}

TEST_F(D3DRasterizerTest, ATextureMadeAgainForItsIdReplacesTheOldOne)
{
    openOnWindow();
    Image image;
    image.initImage(32, 32, ImageType8);
    rasterizer->createTexture(900, 0, &image, WrapClamp, WrapClamp, FilterLinear, FilterLinear);
    IDirectDrawSurface7* old = rasterizer->textureEntry(1).texture;
    // The extra reference keeps the old surface alive after the rasterizer drops it, so its final
    // Release can be counted.
    old->AddRef();
    rasterizer->createTexture(900, 0, &image, WrapClamp, WrapClamp, FilterNearest, FilterLinear);
    ASSERT_EQ(2, rasterizer->textureCount());
    EXPECT_EQ(D3DTFG_POINT, rasterizer->textureEntry(1).magnification);
    // Mip mode 0, unlike MipSingleLevel, gives point mip filtering.
    EXPECT_EQ(D3DTFP_POINT, rasterizer->textureEntry(1).mip);
    // The replaced texture was given back: the reference taken here is its last.
    EXPECT_EQ(0u, old->Release());
}

TEST_F(D3DRasterizerTest, ATextureBeyondTheFullTableIsNotMade)
{
    openOnWindow();
    Image image;
    image.initImage(2, 2, ImageType8);
    // The table already holds the start texture, so ids from 1000 upward fill only the remaining
    // maxTextures - 1 slots.
    for (int id = 1000; rasterizer->textureCount() < D3DRasterizer::maxTextures; ++id)
        rasterizer->createTexture(id, 0, &image, WrapClamp, WrapClamp, FilterLinear, FilterLinear);
    rasterizer->createTexture(5000, 0, &image, WrapClamp, WrapClamp, FilterLinear, FilterLinear);
    EXPECT_EQ(D3DRasterizer::maxTextures, rasterizer->textureCount());
    const D3DTextureEntry& last = rasterizer->textureEntry(D3DRasterizer::maxTextures - 1);
    EXPECT_NE(5000, last.textureId);
    // Id 5000 was never stored, so selecting it sets nothing. After disable and enable, stage 0
    // therefore stays off because no texture was ever selected.
    rasterizer->selectTexture(0, 5000, TextureModulate);
    rasterizer->disable(FeatureTexture2D);
    rasterizer->enable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_COLOROP));
}

TEST_F(D3DRasterizerTest, EnablingTexturesAgainReselectsTheLastTextureWithItsMode)
{
    openOnWindow();
    // Decal shows the texture colour alone (SELECTARG1); modulate multiplies it by the diffuse
    // colour.
    rasterizer->selectTexture(0, 106, TextureDecal);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), textureStage(D3DTSS_COLOROP));
    rasterizer->disable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_COLOROP));
    // Enable applies the last selection again, including its mode, after disable turned the stage
    // off.
    rasterizer->enable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), textureStage(D3DTSS_COLOROP));
    rasterizer->selectTexture(0, 106, TextureModulate);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), textureStage(D3DTSS_COLOROP));
    // The magnification filter comes from the texture's entry. The start texture's entry gives
    // linear here.
    EXPECT_EQ(static_cast<DWORD>(D3DTFG_LINEAR), textureStage(D3DTSS_MAGFILTER));
}

TEST_F(D3DRasterizerTest, BlendingWithDestinationAlphaUsesZero)
{
    openOnWindow();
    // As the expectations show, a source factor of destination alpha is set on the device as
    // D3DBLEND_ZERO, with blending switched on.
    rasterizer->setBlend(BlendDestinationAlpha, BlendOne);
    EXPECT_EQ(static_cast<DWORD>(TRUE), renderState(D3DRENDERSTATE_ALPHABLENDENABLE));
    EXPECT_EQ(static_cast<DWORD>(D3DBLEND_ZERO), renderState(D3DRENDERSTATE_SRCBLEND));
    EXPECT_EQ(static_cast<DWORD>(D3DBLEND_ONE), renderState(D3DRENDERSTATE_DESTBLEND));
}

TEST_F(D3DRasterizerTest, TheCurrentViewportSizeChangesNothingAndANewOneResizes)
{
    openOnWindow();
    // A 10 x 10 viewport is put straight on the device, so any later write by setViewport would
    // show.
    D3DVIEWPORT7 marked = {0, 0, 10, 10, 0.0f, 1.0f};
    rasterizer->d3dDevice()->SetViewport(&marked);
    // The size equals the window's, which the rasterizer already holds, so the device viewport is
    // left at the marked 10 x 10.
    rasterizer->setViewport(0, 0, windowWidth, windowHeight);
    D3DVIEWPORT7 seen = {};
    rasterizer->d3dDevice()->GetViewport(&seen);
    EXPECT_EQ(10u, seen.dwWidth);
    // The offsets 5 and 7 are not used. The viewport starts at 0,0 with a depth range of 0.001 to
    // 1.
    rasterizer->setViewport(5, 7, 100, 80);
    rasterizer->d3dDevice()->GetViewport(&seen);
    EXPECT_EQ(100u, seen.dwWidth);
    EXPECT_EQ(80u, seen.dwHeight);
    EXPECT_EQ(0u, seen.dwX);
    EXPECT_EQ(0u, seen.dwY);
    EXPECT_FLOAT_EQ(0.001f, seen.dvMinZ);
    EXPECT_FLOAT_EQ(1.0f, seen.dvMaxZ);
    // The window's own buffer follows the new size.
    IDirectDrawSurface7* target = nullptr;
    rasterizer->d3dDevice()->GetRenderTarget(&target);
    ASSERT_NE(nullptr, target);
    const DDSURFACEDESC2 resized = describe(target);
    target->Release();
    EXPECT_EQ(100u, resized.dwWidth);
    EXPECT_EQ(80u, resized.dwHeight);
    EXPECT_EQ(100.0f, rasterizer->viewportWidth);
    // A new height alone is a new size too.
    rasterizer->setViewport(0, 0, 100, 60);
    rasterizer->d3dDevice()->GetViewport(&seen);
    EXPECT_EQ(60u, seen.dwHeight);
}

TEST_F(D3DRasterizerTest, AQuadPastTheSplitPointOfABatchIsStillDrawn)
{
    openOnWindow();
    startFlatDrawing();
    // Vertex fields appear to be x, y, z, r, g, b, a, u, v. These quads are black on a black
    // clear, in the corner, so they leave nothing visible.
    const Vertex hidden[4] = {{0, 0, 0, 0, 0, 0, 1, 0, 0},
                              {1, 0, 0, 0, 0, 0, 1, 0, 0},
                              {1, 1, 0, 0, 0, 0, 1, 0, 0},
                              {0, 1, 0, 0, 0, 0, 1, 0, 0}};
    const Vertex red[4] = {{10, 10, 0, 1, 0, 0, 1, 0, 0},
                           {30, 10, 0, 1, 0, 0, 1, 0, 0},
                           {30, 30, 0, 1, 0, 0, 1, 0, 0},
                           {10, 30, 0, 1, 0, 0, 1, 0, 0}};
    rasterizer->beginPrimitives(PrimitiveQuads);
    // Thousands of quads before the red one push it past the batch's split point. The red quad
    // covers 10 to 30, so pixel (20, 20) must turn red.
    for (int i = 0; i < 3000; ++i)
        rasterizer->drawQuad(&hidden[0], &hidden[1], &hidden[2], &hidden[3]);
    rasterizer->drawQuad(&red[0], &red[1], &red[2], &red[3]);
    rasterizer->endPrimitives();
    const Argb seen = drawnPixel(20, 20);
    EXPECT_EQ(255, seen.r);
    EXPECT_EQ(0, seen.g);
}

TEST_F(D3DRasterizerTest, ALineBatchStaysLinesAcrossTheSplit)
{
    openOnWindow();
    startFlatDrawing();
    const Vertex hidden[2] = {{0, 0, 0, 0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0, 1, 0, 0}};
    // The green line runs along y = 40 from x = 0 to 100, so (50, 40) lies on it.
    const Vertex green[2] = {{0, 40, 0, 0, 1, 0, 1, 0, 0}, {100, 40, 0, 0, 1, 0, 1, 0, 0}};
    rasterizer->beginPrimitives(PrimitiveLines);
    // If the part after the split were drawn as any type other than lines, the green line would
    // not appear.
    for (int i = 0; i < 9000; ++i)
        rasterizer->drawLine(&hidden[0], &hidden[1]);
    rasterizer->drawLine(&green[0], &green[1]);
    rasterizer->endPrimitives();
    EXPECT_EQ(255, drawnPixel(50, 40).g);
}

// The window covers the display, so the flip chain keeps the display mode.
TEST_F(D3DRasterizerTest, FullScreenDrawsIntoAFlipChainAndPresents)
{
    // The window is sized to the screen, so going full screen needs no change of display mode.
    openOnWindow(true, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    EXPECT_NE(0u, renderTargetCaps() & DDSCAPS_FLIP);
    rasterizer->clear(true, 1, 0, 0, 1, false, 0);
    EXPECT_EQ(255, drawnPixel(5, 5).r);
    // endFrame presents the frame. The next clear must then land on the new target, which is read
    // back as blue with no red.
    rasterizer->endFrame();
    rasterizer->clear(true, 0, 0, 1, 1, false, 0);
    const Argb seen = drawnPixel(5, 5);
    EXPECT_EQ(0, seen.r);
    EXPECT_EQ(255, seen.b);
    rasterizer->close();
}

TEST_F(D3DRasterizerTest, OpenSetsTheStatesEveryFrameStartsFrom)
{
    // As Direct3D itself leaves the processor on Windows.
    _control87(_PC_24, _MCW_PC);
    openOnWindow();
    EXPECT_EQ(static_cast<DWORD>(D3DCULL_NONE), renderState(D3DRENDERSTATE_CULLMODE));
    EXPECT_EQ(static_cast<DWORD>(D3DSHADE_GOURAUD), renderState(D3DRENDERSTATE_SHADEMODE));
    EXPECT_EQ(static_cast<DWORD>(TRUE), renderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE));
    EXPECT_EQ(static_cast<DWORD>(FALSE), renderState(D3DRENDERSTATE_LIGHTING));
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_COLOROP, 1));
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_ALPHAOP, 1));
    // The rasterizer reports 8 here, which the test fixes as the expected value.
    EXPECT_EQ(8, rasterizer->getTextureMemory());
    // The scenes get the whole mantissa back.
    EXPECT_EQ(static_cast<unsigned>(_PC_64), _control87(0, 0) & _MCW_PC);
    // Every buffer starts black.
    const Argb start = drawnPixel(5, 5);
    EXPECT_TRUE(start.r == 0 && start.g == 0 && start.b == 0);
}

TEST_F(D3DRasterizerTest, DitheringFollowsEnableAndDisable)
{
    openOnWindow();
    rasterizer->enable(FeatureDither);
    EXPECT_EQ(static_cast<DWORD>(TRUE), renderState(D3DRENDERSTATE_DITHERENABLE));
    rasterizer->disable(FeatureDither);
    EXPECT_EQ(static_cast<DWORD>(FALSE), renderState(D3DRENDERSTATE_DITHERENABLE));
    // Features Direct3D has no state for change nothing.
    rasterizer->enable(FeatureLineSmooth);
    EXPECT_EQ(static_cast<DWORD>(FALSE), renderState(D3DRENDERSTATE_DITHERENABLE));
}

TEST_F(D3DRasterizerTest, DisablingTexturesTurnsStageZeroOffWithGouraudShading)
{
    openOnWindow();
    rasterizer->selectTexture(0, 106, TextureModulate);
    // Shading is forced to flat directly on the device, so the check below can only pass if
    // disable sets Gouraud itself.
    rasterizer->d3dDevice()->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
    rasterizer->disable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_COLOROP));
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_ALPHAOP));
    EXPECT_EQ(static_cast<DWORD>(D3DSHADE_GOURAUD), renderState(D3DRENDERSTATE_SHADEMODE));
}

// One expected texture-stage state and its value.
struct StageCase
{
    D3DTEXTURESTAGESTATETYPE state;
    DWORD value;
};

// Texture colour, modulated or alone; the diffuse alpha.
const StageCase selectedStage[] = {
    {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
    {D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}, {D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
    {D3DTSS_ALPHAOP, D3DTOP_DISABLE},  {D3DTSS_MINFILTER, D3DTFN_LINEAR},
    {D3DTSS_MAGFILTER, D3DTFG_LINEAR}, {D3DTSS_MIPFILTER, D3DTFP_POINT},
};

// Besides the operation, the selected texture must be bound to stage 0 and have the table's stage
// states applied.
TEST_F(D3DRasterizerTest, SelectingATextureSetsItsFiltersAndTheStageOperations)
{
    openOnWindow();
    rasterizer->selectTexture(0, 106, TextureModulate);
    IDirectDrawSurface7* bound = nullptr;
    // GetTexture adds a reference to what it returns, given back just below.
    rasterizer->d3dDevice()->GetTexture(0, &bound);
    EXPECT_EQ(rasterizer->textureEntry(0).texture, bound);
    if (bound)
        bound->Release();
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), textureStage(D3DTSS_COLOROP));
    for (const StageCase& c : selectedStage)
        EXPECT_EQ(c.value, textureStage(c.state)) << "state " << c.state;
}

TEST_F(D3DRasterizerTest, AModeOtherThanModulateOrDecalLeavesTheOperationsAsTheyAre)
{
    openOnWindow();
    rasterizer->selectTexture(0, 106, TextureDecal);
    // The environment numbering's next value, which the drawing interface gives no meaning.
    rasterizer->selectTexture(0, 106, TextureDecal + 1);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_SELECTARG1), textureStage(D3DTSS_COLOROP));
    rasterizer->disable(FeatureTexture2D);
    rasterizer->enable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_DISABLE), textureStage(D3DTSS_COLOROP));
    // An id without a texture changes nothing, not even what enable selects again.
    rasterizer->selectTexture(0, 106, TextureModulate);
    // Id 777 has no texture, so the remembered selection stays 106 with modulate.
    rasterizer->selectTexture(0, 777, TextureDecal);
    rasterizer->disable(FeatureTexture2D);
    rasterizer->enable(FeatureTexture2D);
    EXPECT_EQ(static_cast<DWORD>(D3DTOP_MODULATE), textureStage(D3DTSS_COLOROP));
}

TEST_F(D3DRasterizerTest, ClearTouchesTheFrameOnlyWhenAskedForColour)
{
    openOnWindow();
    rasterizer->clear(true, 1, 0, 0, 1, false, 0);
    EXPECT_EQ(255, drawnPixel(5, 5).r);
    // The colour flag is false, so only depth is cleared, to 0.5, and the pixel stays red from the
    // first clear.
    rasterizer->clear(false, 0, 0, 1, 1, true, 0.5f);
    const Argb seen = drawnPixel(5, 5);
    EXPECT_EQ(255, seen.r);
    EXPECT_EQ(0, seen.b);
}

TEST_F(D3DRasterizerTest, TheLargestTextureIsTheDevicesWidthLimit)
{
    openOnWindow();
    D3DDEVICEDESC7 caps = {};
    rasterizer->d3dDevice()->GetCaps(&caps);
    // The device's limit must be at least 32 for this comparison to mean anything.
    ASSERT_GE(caps.dwMaxTextureWidth, 32u);
    EXPECT_EQ(static_cast<int>(caps.dwMaxTextureWidth), rasterizer->getMaxTextureSize());
}

TEST_F(D3DRasterizerTest, CloseGivesBackTheTexturesTheDeviceAndTheLibrary)
{
    openOnWindow();
    rasterizer->close();
    // After close the table keeps one slot with a null texture, and the device is null.
    EXPECT_EQ(1, rasterizer->textureCount());
    EXPECT_EQ(nullptr, rasterizer->textureEntry(0).texture);
    EXPECT_EQ(nullptr, rasterizer->d3dDevice());
    // Nobody else started the library in this test: it is stopped and its list forgotten.
    EXPECT_EQ(0u, D3DXGetDeviceCount());
}

// One image type, the 2 x 2 pixels given to it, and the ARGB each texel must show.
struct TexelImageCase
{
    // A label printed with a failing case.
    const char* what;
    // The image type passed to imageOfPixels.
    int type;
    // Channels 0 to 3 of the pixels of a 2 x 2 image, row by row, and the ARGB the texture then
    // shows for them.
    std::vector<PixelChannels> channels;
    Argb texel[4];
    // Wine keeps colour textures in 5-6-5, which moves a channel by up to 8.
    int within;
};

// Two pixels a row: the staged rows must follow the surface's pitch, not run on.
const TexelImageCase texelImageCases[] = {
    {"24 bits",
     ImageType24,
     {{200, 100, 48, 0}, {8, 24, 32, 0}, {0, 0, 255, 0}, {88, 180, 40, 0}},
     {{255, 200, 100, 48}, {255, 8, 24, 32}, {255, 0, 0, 255}, {255, 88, 180, 40}},
     8},
    {"32 bits, alpha from the fourth channel",
     ImageType32,
     {{200, 100, 48, 128}, {8, 24, 32, 0}, {0, 0, 255, 255}, {88, 180, 40, 64}},
     {{128, 200, 100, 48}, {0, 8, 24, 32}, {255, 0, 0, 255}, {64, 88, 180, 40}},
     0},
    {"8-bit grey through 5-6-5",
     ImageType8,
     {{200, 0, 0, 0}, {16, 0, 0, 0}, {0, 0, 0, 0}, {88, 0, 0, 0}},
     {{255, 200, 200, 200}, {255, 16, 16, 16}, {255, 0, 0, 0}, {255, 88, 88, 88}},
     8},
};

// What a texture holds, read through its own pixel format.
std::vector<Argb> texelsOf(IDirectDrawSurface7* texture, int width, int height)
{
    // Stays empty if the lock fails, so the caller's size check fails instead of reading an
    // unlocked surface.
    std::vector<Argb> texels;
    DDSURFACEDESC2 locked = {};
    locked.dwSize = sizeof locked;
    if (FAILED(texture->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr)))
        return texels;
    const PixelLayout layout(locked.ddpfPixelFormat);
    for (int y = 0; y < height; ++y) {
        // Each row starts one pitch after the last, which may be wider than width * bytesPerPixel.
        const auto* row = static_cast<const unsigned char*>(locked.lpSurface) + y * locked.lPitch;
        for (int x = 0; x < width; ++x)
            texels.push_back(layout.read(row + x * layout.bytesPerPixel()));
    }
    texture->Unlock(nullptr);
    return texels;
}

// True when each of the four channels differs by no more than within, with the limit counted as a
// match.
bool nearArgb(Argb a, Argb b, int within)
{
    return std::abs(a.a - b.a) <= within && std::abs(a.r - b.r) <= within &&
           std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
}

TEST_F(D3DRasterizerTest, TexturesOfEveryImageTypeShowTheImagesPixels)
{
    openOnWindow();
    // Each case gets a new id from 700 upward, so every texture is appended as the table's last
    // entry.
    int id = 700;
    for (const TexelImageCase& c : texelImageCases) {
        Image image = imageOfPixels(c.type, 2, 2, c.channels);
        rasterizer->createTexture(id++, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterNearest,
                                  FilterNearest);
        const D3DTextureEntry& entry = rasterizer->textureEntry(rasterizer->textureCount() - 1);
        const std::vector<Argb> texels = texelsOf(entry.texture, 2, 2);
        ASSERT_EQ(4u, texels.size()) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(nearArgb(texels[i], c.texel[i], c.within))
                << c.what << " pixel " << i << ": " << texels[i].a << ", " << texels[i].r << ", "
                << texels[i].g << ", " << texels[i].b;
    }
}

TEST_F(D3DRasterizerTest, EveryPrimitiveSlotDrawsWithItsCornerColours)
{
    openOnWindow();
    startFlatDrawing();
    // Each triangle has a red, a green and a blue corner. Textures are off, so the u and v of the
    // textured variants do not change the colour.
    const Vertex plain[3] = {
        {4, 4, 0, 1, 0, 0, 1, 0, 0}, {64, 4, 0, 0, 1, 0, 1, 0, 0}, {4, 64, 0, 0, 0, 1, 1, 0, 0}};
    const Vertex textured[3] = {
        {84, 4, 0, 1, 0, 0, 1, 0, 0}, {144, 4, 0, 0, 1, 0, 1, 1, 0}, {84, 64, 0, 0, 0, 1, 1, 0, 1}};
    // Every vertex of the quad is yellow and both line ends are cyan, so the colour inside them
    // needs no tolerance.
    const Vertex quad[4] = {{4, 80, 0, 1, 1, 0, 1, 0, 0},
                            {40, 80, 0, 1, 1, 0, 1, 1, 0},
                            {40, 110, 0, 1, 1, 0, 1, 1, 1},
                            {4, 110, 0, 1, 1, 0, 1, 0, 1}};
    const Vertex line[2] = {{60, 100, 0, 0, 1, 1, 1, 0, 0}, {150, 100, 0, 0, 1, 1, 1, 1, 0}};
    rasterizer->beginPrimitives(PrimitiveTriangles);
    rasterizer->drawTriangle(&plain[0], &plain[1], &plain[2]);
    rasterizer->drawTexturedTriangle(&textured[0], &textured[1], &textured[2]);
    rasterizer->endPrimitives();
    rasterizer->beginPrimitives(PrimitiveQuads);
    rasterizer->drawTexturedQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
    rasterizer->endPrimitives();
    rasterizer->beginPrimitives(PrimitiveLines);
    rasterizer->drawTexturedLine(&line[0], &line[1]);
    rasterizer->endPrimitives();
    const Vertex point = {150, 60, 0, 1, 0, 1, 1, 0, 0};
    rasterizer->beginPrimitives(PrimitivePoints);
    rasterizer->drawPoint(&point);
    rasterizer->endPrimitives();
    for (int left : {4, 84}) {
        // Samples lie a few pixels inside each corner. A tolerance of 40 allows for Gouraud
        // blending toward the other corners.
        EXPECT_TRUE(nearArgb(drawnPixel(left + 2, 6), {255, 240, 8, 8}, 40)) << left;
        EXPECT_TRUE(nearArgb(drawnPixel(left + 56, 6), {255, 8, 240, 8}, 40)) << left;
        EXPECT_TRUE(nearArgb(drawnPixel(left + 2, 60), {255, 8, 8, 240}, 40)) << left;
    }
    EXPECT_TRUE(nearArgb(drawnPixel(20, 95), {255, 255, 255, 0}, 0));
    EXPECT_TRUE(nearArgb(drawnPixel(100, 100), {255, 0, 255, 255}, 0));
    // The single point must be drawn at exactly (150, 60), in magenta.
    EXPECT_TRUE(nearArgb(drawnPixel(150, 60), {255, 255, 0, 255}, 0));
}

TEST(D3DRasterizerFailureTest, AContextThatCannotBeMadeEndsTheProcessWithTheLibrarysText)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    // Deleting the marker first means that only this run of the helper program can create it.
    const std::string marker = std::string(folder) + "d3d-open-failure-minimised";
    DeleteFileA(marker.c_str());
    const ProgramResult result =
        runProgram("\"" + builtProgram("d3d_open_failure.exe") + "\" \"" + marker + "\"");
    ASSERT_TRUE(result.finished);
    // Exit code 1 and exactly one message box, showing the D3DX library's own text, must be the
    // whole visible result.
    EXPECT_EQ(result.exitCode, 1u);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].caption, "D3DX Error");
    // A back buffer of no pixels is a parameter DirectDraw refuses.
    EXPECT_EQ(result.messages[0].text, "A parameter is not valid.");
    // The saver window was minimised, out of the box's way.
    EXPECT_NE(GetFileAttributesA(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(marker.c_str());
}

TEST_F(D3DRasterizerTest, APointBatchStaysPointsAcrossTheSplit)
{
    openOnWindow();
    startFlatDrawing();
    // Thousands of black points at the origin come before the blue one, so the blue point lies
    // past the split.
    const Vertex hidden = {0, 0, 0, 0, 0, 0, 1, 0, 0};
    const Vertex blue = {50, 50, 0, 0, 0, 1, 1, 0, 0};
    rasterizer->beginPrimitives(PrimitivePoints);
    for (int i = 0; i < 17000; ++i)
        rasterizer->drawPoint(&hidden);
    rasterizer->drawPoint(&blue);
    rasterizer->endPrimitives();
    EXPECT_EQ(255, drawnPixel(50, 50).b);
}

// Direct3D multiplies row vectors through world, view and projection in turn.
Matrix4 rowVectorProduct(IDirect3DDevice7* device)
{
    // Each D3DMATRIX is 16 contiguous floats starting at _11, which is what allows the memcpy
    // below.
    D3DMATRIX world, view, projection;
    device->GetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    device->GetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    device->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
    const float* stages[] = {&world._11, &view._11, &projection._11};
    Matrix4 product = identityMatrix();
    for (const float* stage : stages) {
        Matrix4 next;
        std::memcpy(next.m, stage, sizeof next.m);
        // The running product is combined with world, then view, then projection, in that order.
        matrixMultiply(&product, &product, &next);
    }
    return product;
}

TEST_F(D3DRasterizerTest, TheDeviceTransformsComposeTheClipMatrixOfTheOtherPlugIns)
{
    openOnWindow();
    const Vec3 eye = {1, 2, -10};
    const Vec3 target = {0, 0, 0};
    const Vec3 up = {0, 1, 0};
    rasterizer->setCamera(&eye, &target, &up, 60.0f, 1.0f, 100.0f);
    Matrix4 world = identityMatrix();
    // Non-identity values in the world matrix make its place in the product show.
    world.m[0] = 0.5f;
    world.m[7] = -1.5f;
    rasterizer->setWorldMatrix(world);
    Matrix4 clip = rasterizer->clipMatrix;
    // The device's row-vector product must equal the transpose of clipMatrix, within 1e-3 per
    // element.
    matrixTranspose(&clip);
    EXPECT_TRUE(nearFloats(rowVectorProduct(rasterizer->d3dDevice()).m, clip.m, 16, 1e-3f));
    // The check is repeated after the 2D projection, so both ways of setting the projection must
    // keep the device in step with clipMatrix.
    rasterizer->set2DProjection(0, 1, 0, 1, 0, 0);
    clip = rasterizer->clipMatrix;
    matrixTranspose(&clip);
    EXPECT_TRUE(nearFloats(rowVectorProduct(rasterizer->d3dDevice()).m, clip.m, 16, 1e-3f));
}

TEST_F(D3DRasterizerTest, InSelectModeOnlyTrianglesAndQuadsAreRecorded)
{
    openOnWindow();
    startFlatDrawing();
    // Select mode records the loaded name, 7, for each primitive counted.
    rasterizer->setRenderMode(RenderModeSelect);
    rasterizer->loadName(7);
    const Vertex point = {80, 60, 0, 1, 1, 1, 1, 0, 0};
    rasterizer->beginPrimitives(PrimitivePoints);
    rasterizer->drawPoint(&point);
    // None of the point or line calls may add a hit.
    rasterizer->drawLine(&point, &point);
    rasterizer->drawTexturedLine(&point, &point);
    rasterizer->endPrimitives();
    int count = 0;
    rasterizer->getSelectionHits(&count);
    EXPECT_EQ(0, count);
    const Vertex quad[4] = {{70, 50, 0, 1, 1, 1, 1, 0, 0},
                            {90, 50, 0, 1, 1, 1, 1, 0, 0},
                            {90, 70, 0, 1, 1, 1, 1, 0, 0},
                            {70, 70, 0, 1, 1, 1, 1, 0, 0}};
    // Drawn outside any begin/end pair, and still recorded.
    rasterizer->drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
    const int* hits = rasterizer->getSelectionHits(&count);
    // One name for each of the quad's two triangles.
    ASSERT_EQ(2, count);
    EXPECT_EQ(7, hits[0]);
    EXPECT_EQ(7, hits[1]);
    rasterizer->beginPrimitives(PrimitiveTriangles);
    rasterizer->drawTriangle(&quad[0], &quad[1], &quad[2]);
    rasterizer->drawTexturedTriangle(&quad[0], &quad[2], &quad[3]);
    rasterizer->endPrimitives();
    // The textured quad adds two hits, just as the plain quad did.
    rasterizer->drawTexturedQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
    rasterizer->getSelectionHits(&count);
    // One more for each triangle, two more for the textured quad.
    EXPECT_EQ(6, count);
    rasterizer->setRenderMode(RenderModeRender);
    // Nothing drawn in select mode reached the frame, so the white quad's centre is still black.
    EXPECT_EQ(0, drawnPixel(80, 60).r);
}
} // namespace
