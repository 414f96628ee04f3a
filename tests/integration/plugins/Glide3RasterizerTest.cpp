// The Glide 3 rasterizer against the stand-in card: the calls it makes, read from the card's
// call trace, on real windows.
#include "Glide3Rasterizer.h"
#include "ApplicationObject.h"
#include "CardType.h"
#include "ErrorBox.h"
#include "Glide3Api.h"
#include "GlideLineFrame.h"
#include "GlideTrace.h"
#include "PluginSettings.h"
#include "ProgramLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* monitorVariable = "MARVANE_GLIDE_MONITOR";
constexpr const char* monitorFile = "marvane-glide3-monitor.log";

// The ways a card hands the monitor back.
struct MonitorGiveBack
{
    const char* name;
    void (*giveBack)(Glide3Rasterizer& rasterizer);
};

const MonitorGiveBack monitorGiveBacks[] = {
    {"pass-through", [](Glide3Rasterizer& r) { r.setPassThrough(true); }},
    {"close", [](Glide3Rasterizer& r) { r.close(); }},
    {"library shutdown", [](Glide3Rasterizer&) { grGlideShutdown(); }},
};
// One message box the rasterizer asked for, kept instead of shown.
struct ShownBox
{
    std::string text;
    std::string caption;
};

std::vector<ShownBox> shownBoxes;

// Returns IDOK as if the box were dismissed, so an error path never waits on a real box.
int recordBox(HWND, const char* text, const char* caption, UINT)
{
    shownBoxes.push_back({text, caption});
    return IDOK;
}

Image squareImage(int side, int type)
{
    Image image;
    image.initImage(side, side, type);
    return image;
}

Vertex vertex(float x, float y, float z)
{
    return {x, y, z, 1, 1, 1, 1, 0, 0};
}

// Clip space is the vertex itself (with y turned over): no projection, view or world.
void identityTransform(RasterizerBase& r)
{
    setIdentity(&r.projectionMatrix);
    setIdentity(&r.viewMatrix);
    Matrix4 world;
    setIdentity(&world);
    r.setWorldMatrix(world);
}

class Glide3RasterizerTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        standInReset();
        standInTraceStart();
        shownBoxes.clear();
        // A failed open must not show a real box during the test; TearDown puts systemErrorBox
        // back.
        errorBoxFunction = recordBox;
        setPluginSettings(&settings);
    }

    void TearDown() override
    {
        rasterizer.reset();
        for (HWND w : windows)
            DestroyWindow(w);
        errorBoxFunction = systemErrorBox;
        setPluginSettings(nullptr);
    }

    HWND makeWindow(int width, int height)
    {
        HWND w = CreateWindowExA(0, "STATIC", "glide3", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
        windows.push_back(w);
        return w;
    }

    Glide3Rasterizer& make(bool fullScreen, const char* hardware = "Voodoo2")
    {
        // The name is set before the rasterizer exists, so it is in place from construction
        // onward.
        standInSetHardwareName(hardware);
        rasterizer = std::make_unique<Glide3Rasterizer>(fullScreen);
        return *rasterizer;
    }

    // A preview-sized window, not full screen.
    Glide3Rasterizer& opened(const char* hardware = "Voodoo2")
    {
        Glide3Rasterizer& r = make(false, hardware);
        r.open(makeWindow(320, 240));
        standInTraceStart();
        return r;
    }

    ApplicationObject settings;
    std::unique_ptr<Glide3Rasterizer> rasterizer;
    std::vector<HWND> windows;
};

TEST_F(Glide3RasterizerTest, ConstructionInitialisesGlideAndSelectsTheFirstCard)
{
    make(false);
    EXPECT_TRUE(calledGlideInOrder({"grGlideInit()", "grSstSelect(0)"}));
}

TEST_F(Glide3RasterizerTest, DestructionLeavesTheCardThenShutsGlideDown)
{
    make(false);
    rasterizer.reset();
    // Destruction leaves the card with grDisable(3) before shutting Glide down.
    EXPECT_TRUE(calledGlideInOrder({"grDisable(3)", "grGlideShutdown()"}));
}

TEST_F(Glide3RasterizerTest, ListsOnlyTheCardsResolutionsFrom640By480)
{
    Glide3Rasterizer& r = make(false);
    // The card's list gives three modes from 640 wide, all 16-bit.
    ASSERT_EQ(r.enumDisplayModes(), 3);
    EXPECT_EQ(r.modes[0].width, 640);
    EXPECT_EQ(r.modes[1].width, 800);
    EXPECT_EQ(r.modes[2].height, 768);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.modes[i].bits, 16);
}

struct ModeChoiceCase
{
    int width, height, bits;
    int resolution;
};

// The nearest listed mode wins and the bits play no part: 32 and 8 bits still give 12 and 8. 1152
// x 864 is nearest to 1024 x 768 and gets its code, 12.
const ModeChoiceCase kModeChoices[] = {
    {1024, 768, 32, 12},
    {1152, 864, 16, 12},
    {640, 480, 16, 7},
    {800, 600, 8, 8},
};

TEST_F(Glide3RasterizerTest, SetDisplayModeChoosesTheNearestListedResolution)
{
    Glide3Rasterizer& r = make(true);
    for (const ModeChoiceCase& c : kModeChoices) {
        // One rasterizer is reused, so each choice overwrites currentModeIndex, which must equal
        // the returned code.
        EXPECT_EQ(r.setDisplayMode(c.width, c.height, c.bits), c.resolution) << c.width;
        EXPECT_EQ(r.currentModeIndex, c.resolution) << c.width;
    }
}

struct CardCase
{
    const char* hardware;
    int cardType;
    bool windowCoordinates;
    bool copyToWindow;
};

// Names must match exactly, so a trailing space or a bare "Voodoo" gives CardOther. Voodoo
// Graphics and Rush take window coordinates; Voodoo2 and Voodoo Graphics copy the frame into the
// window.
const CardCase kCards[] = {
    {"Voodoo2", CardVoodoo2, false, true},
    {"Voodoo Graphics", CardVoodooGraphics, true, true},
    {"Voodoo Rush", CardVoodooRush, true, false},
    {"Voodoo Banshee", CardVoodooBanshee, false, false},
    {"Voodoo3", CardVoodoo3, false, false},
    {"Voodoo3 ", CardOther, false, false},
    {"Voodoo", CardOther, false, false},
};

TEST_F(Glide3RasterizerTest, HardwareNameDecidesCoordinatesAndWindowCopy)
{
    for (const CardCase& c : kCards) {
        // The previous rasterizer must shut down before the card is reset and the next one is
        // built.
        rasterizer.reset();
        standInReset();
        standInTraceStart();
        Glide3Rasterizer& r = make(false, c.hardware);
        r.open(makeWindow(320, 240));
        EXPECT_EQ(r.cardType, c.cardType) << c.hardware;
        EXPECT_EQ(r.windowCoordinates, c.windowCoordinates) << c.hardware;
        EXPECT_EQ(r.copyToWindow, c.copyToWindow) << c.hardware;
        // Window coordinates bring grCoordinateSpace(0) and an extra vertex layout entry; copying
        // to the window brings grDisable(3).
        const std::string space = c.windowCoordinates ? "0" : "1";
        EXPECT_TRUE(calledGlide("grCoordinateSpace(" + space + ")")) << c.hardware;
        EXPECT_EQ(calledGlide("grVertexLayout(0x4, 40, 1)"), c.windowCoordinates) << c.hardware;
        EXPECT_EQ(calledGlide("grDisable(3)"), c.copyToWindow) << c.hardware;
        r.close();
    }
}

TEST_F(Glide3RasterizerTest, PreviewOpensTheModeNearest1280By1024AndDrawsAtTheWindowSize)
{
    Glide3Rasterizer& r = make(false);
    r.open(makeWindow(320, 240));
    // The viewport is set once the origin is, and again at the end of open.
    EXPECT_TRUE(calledGlideInOrder(
        {"grSstWinOpen(12, 0, 0, 1, 2, 0)", "grGet(0x26, 16)", "grSstOrigin(0)",
         "grViewport(0, 0, 320, 240)", "grClipWindow(0, 0, 320, 240)", "grVertexLayout(0x1, 0, 1)",
         "grTexMinAddress(0)", "grViewport(0, 0, 320, 240)", "grClipWindow(0, 0, 320, 240)"}));
    EXPECT_EQ(r.cardWidth, 1024.0f);
    EXPECT_EQ(r.viewportWidth, 320.0f);
    EXPECT_EQ(r.viewportHeight, 240.0f);
}

TEST_F(Glide3RasterizerTest, FullScreenDrawsAtTheCardsSize)
{
    Glide3Rasterizer& r = make(true);
    r.open(makeWindow(320, 240));
    // Full screen opens with code 7, the 640 x 480 code in the mode table, and draws at that size
    // whatever the window's size.
    EXPECT_TRUE(calledGlide("grSstWinOpen(7, 0, 0, 1, 2, 0)"));
    EXPECT_EQ(r.viewportWidth, 640.0f);
    EXPECT_EQ(r.viewportHeight, 480.0f);
    EXPECT_FALSE(r.copyToWindow);
}

TEST_F(Glide3RasterizerTest, OpenSetsTheFixedState)
{
    make(false).open(makeWindow(320, 240));
    // The fixed state goes out in exactly this order during open, with grTexMinAddress last.
    EXPECT_TRUE(calledGlideInOrder(
        {"grRenderBuffer(1)", "grDepthMask(0)", "grDepthBufferFunction(7)", "grDepthRange(1, 4096)",
         "grDisable(2)", "grTexLodBiasValue(0, 0)", "grTexMipMapMode(0, 1, 0)",
         "grAlphaTestFunction(4)", "grAlphaTestReferenceValue(5)", "grCullMode(0)",
         "grColorCombine(1, 0, 0, 2, 0)", "grTexCombine(0, 1, 0, 1, 0, 0, 0)",
         "grTexClampMode(0, 0, 0)", "grTexFilterMode(0, 1, 1)", "grTexMinAddress(0)"}));
}

TEST_F(Glide3RasterizerTest, ClearSendsTheColourAsArgbBytes)
{
    opened().clear(true, 1.0f, 0.5f, 0.0f, 1.0f, false, 1.0f);
    // The colour and depth masks are set before each clear; the colour bytes work out as 0.5 x 255
    // = 127.5, which lands on 0x7F.
    EXPECT_TRUE(calledGlideInOrder(
        {"grColorMask(1, 0)", "grDepthMask(0)", "grBufferClear(0xFFFF7F00, 0, 0)"}));
}

struct ClearCase
{
    const char* what;
    float r, g, b, a;
    std::string call;
};

const ClearCase kClears[] = {
    {"above one is full", 1.5f, 0.0f, 0.0f, 1.0f, "grBufferClear(0xFFFF0000, 0, 0)"},
    {"below zero is none", -0.5f, 1.0f, 0.0f, 1.0f, "grBufferClear(0xFF00FF00, 0, 0)"},
    {"alpha above one keeps the red", 0.2f, 0.0f, 0.0f, 2.0f, "grBufferClear(0xFF330000, 0, 0)"},
    {"blue far above one keeps green", 0.0f, 0.0f, 300.0f, 0.0f, "grBufferClear(0x000000FF, 0, 0)"},
    {"not a number is none", std::nanf(""), 0.0f, 1.0f, 1.0f, "grBufferClear(0xFF0000FF, 0, 0)"},
};

TEST_F(Glide3RasterizerTest, ClearColourChannelsOutsideZeroToOneAreClamped)
{
    Glide3Rasterizer& r = opened();
    for (const ClearCase& c : kClears) {
        // The trace restarts each pass, so calledGlide sees only this clear.
        standInTraceStart();
        r.clear(true, c.r, c.g, c.b, c.a, false, 1.0f);
        EXPECT_TRUE(calledGlide(c.call)) << c.what;
    }
}

TEST_F(Glide3RasterizerTest, RushSetsItsClipWindowToTheWindowBeforeClearing)
{
    // Unlike the other cards, the Rush sends its clip window before clearing.
    opened("Voodoo Rush").clear(true, 0, 0, 0, 1, false, 1);
    EXPECT_TRUE(
        calledGlideInOrder({"grClipWindow(0, 0, 320, 240)", "grBufferClear(0xFF000000, 0, 0)"}));
}

TEST_F(Glide3RasterizerTest, BlendFactorsGoToGlideWithZeroAlphaFactors)
{
    Glide3Rasterizer& r = opened();
    r.setBlend(BlendDestinationColour, BlendZero);
    r.setBlend(BlendDestinationAlpha, BlendOneMinusDestinationAlpha);
    // The alpha factors, the last two arguments, are 0 for both blends.
    EXPECT_TRUE(calledGlideInOrder(
        {"grAlphaBlendFunction(2, 0, 0, 0)", "grAlphaBlendFunction(0, 0, 0, 0)"}));
}

TEST_F(Glide3RasterizerTest, EndFrameSwapsWithTheFramerateModeAndCopiesTheFrame)
{
    Glide3Rasterizer& r = opened();
    settings.display->framerateMode = 1;
    r.endFrame();
    settings.display->framerateMode = 0;
    r.endFrame();
    // Each swap takes the framerateMode current at that frame. The 320 x 240 frame is read back
    // with a stride of 640 bytes after the swap.
    EXPECT_TRUE(calledGlideInOrder(
        {"grBufferSwap(1)", "grLfbReadRegion(0, 0, 0, 320, 240, 640)", "grBufferSwap(0)"}));
}

TEST_F(Glide3RasterizerTest, CardDrawingIntoTheWindowIsNotReadBack)
{
    // A Voodoo3 does not copy to the window, so nothing is read back.
    opened("Voodoo3").endFrame();
    EXPECT_TRUE(neverCalledGlide("grLfbReadRegion"));
}

TEST_F(Glide3RasterizerTest, ReopeningOnASmallerWindowReadsBackOnlyItsSize)
{
    Glide3Rasterizer& r = opened();
    r.endFrame();
    r.close();
    r.open(makeWindow(160, 120));
    r.endFrame();
    // Reopening sizes the read-back to the new window: 160 x 120 with a stride of 320 bytes.
    EXPECT_TRUE(calledGlide("grLfbReadRegion(0, 0, 0, 160, 120, 320)"));
}

// A world matrix that puts the scene's x on its y: a square to the right of the centre shows
// above it in the window, so the y row is turned over in every column.
TEST_F(Glide3RasterizerTest, SceneUpIsWindowUpWhateverFeedsTheYAxis)
{
    Glide3Rasterizer& r = opened();
    r.clear(true, 0, 0, 1, 1, false, 1);
    r.setBlend(BlendOne, BlendZero);
    setIdentity(&r.projectionMatrix);
    setIdentity(&r.viewMatrix);
    // m[1] and m[4] carry x and y into each other, and m[10] and m[15] keep z and w; everything
    // else is zero.
    Matrix4 swapXY = {};
    swapXY.m[1] = 1.0f;
    swapXY.m[4] = 1.0f;
    swapXY.m[10] = 1.0f;
    swapXY.m[15] = 1.0f;
    r.setWorldMatrix(swapXY);
    const Vertex corners[4] = {{0.25f, -0.5f, 0.5f, 1, 0, 0, 1, 0, 0},
                               {0.75f, -0.5f, 0.5f, 1, 0, 0, 1, 0, 0},
                               {0.75f, 0.5f, 0.5f, 1, 0, 0, 1, 0, 0},
                               {0.25f, 0.5f, 0.5f, 1, 0, 0, 1, 0, 0}};
    r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endFrame();
    // Window rows 30 to 90 and columns 80 to 240 of 320 x 240.
    EXPECT_EQ(standInFrontPixel(160, 60), 0xF800);
    // (160, 180) is the square's mirror about the centre row and must stay blue, as must (40, 60)
    // to its left.
    EXPECT_EQ(standInFrontPixel(160, 180), 0x001F);
    EXPECT_EQ(standInFrontPixel(40, 60), 0x001F);
}

TEST_F(Glide3RasterizerTest, TriangleWhollyBehindTheCameraDrawsNothing)
{
    Glide3Rasterizer& r = opened();
    identityTransform(r);
    Matrix4 behind;
    setIdentity(&behind);
    // w = -1 for every vertex puts the whole triangle behind the camera.
    behind.m[15] = -1.0f;
    r.setWorldMatrix(behind);
    const Vertex a = vertex(0, 0, 0.5f), b = vertex(0.5f, 0, 0.5f), c = vertex(0, 0.5f, 0.5f);
    r.drawTriangle(&a, &b, &c);
    EXPECT_TRUE(neverCalledGlide("grDrawVertexArray"));
}

TEST_F(Glide3RasterizerTest, TriangleInsideGoesToGlideAsOnePolygon)
{
    Glide3Rasterizer& r = opened();
    identityTransform(r);
    const Vertex a = vertex(0, 0, 0.5f), b = vertex(0.5f, 0, 0.5f), c = vertex(0, 0.5f, 0.5f),
                 d = vertex(0.5f, 0.5f, 0.5f);
    r.drawTriangle(&a, &b, &c);
    r.drawQuad(&a, &b, &d, &c);
    r.drawLine(&a, &b);
    // The second argument is the vertex count: 3 for the triangle, 4 for the quad, 2 for the line.
    EXPECT_TRUE(calledGlideInOrder(
        {"grDrawVertexArray(3, 3)", "grDrawVertexArray(3, 4)", "grDrawVertexArray(2, 2)"}));
}

// Under additive blending a segment drawn twice shows twice as bright: one cut at both window
// edges must look like one wholly inside, on both ways the card takes vertices.
TEST_F(Glide3RasterizerTest, LineCutAtBothEndsIsDrawnOnce)
{
    // The two vertex paths from the card table: Voodoo2 takes clip coordinates and Voodoo Graphics
    // window coordinates. On each, every line must go out as a single two-vertex array.
    for (const char* hardware : {"Voodoo2", "Voodoo Graphics"}) {
        rasterizer.reset();
        standInReset();
        standInTraceStart();
        Glide3Rasterizer& r = make(false, hardware);
        r.open(makeWindow(320, 240));
        drawCutAndWholeLines(r);
        EXPECT_TRUE(calledGlideInOrder({"grDrawVertexArray(2, 2)", "grDrawVertexArray(2, 2)"}))
            << hardware;
        const std::uint16_t once = standInFrontPixel(100, wholeLineRow);
        EXPECT_NE(once, 0) << hardware;
        EXPECT_EQ(standInFrontPixel(100, cutLineRow), once) << hardware;
        EXPECT_EQ(standInFrontPixel(250, cutLineRow), once) << hardware;
        r.close();
    }
}

TEST_F(Glide3RasterizerTest, PointOnTheFarPlaneIsDrawnAndBeyondItIsNot)
{
    Glide3Rasterizer& r = opened();
    identityTransform(r);
    // With w = 1, z 1.0 lies exactly on the far plane and 1.01 just past it.
    const Vertex onPlane = vertex(0.2f, 0.2f, 1.0f);
    const Vertex beyond = vertex(0.2f, 0.2f, 1.01f);
    // The point beyond is drawn first, while the trace is still empty, so neverCalledGlide sees
    // only its calls.
    r.drawPoint(&beyond);
    EXPECT_TRUE(neverCalledGlide("grDrawPoint"));
    r.drawPoint(&onPlane);
    EXPECT_TRUE(calledGlide("grDrawPoint()"));
}

// Every polygon slot records its name (a quad as its two triangles) and draws nothing; a line
// records nothing and is drawn.
TEST_F(Glide3RasterizerTest, SelectModeRecordsEveryPolygonSlotButStillDrawsLines)
{
    Glide3Rasterizer& r = opened();
    identityTransform(r);
    r.setRenderMode(RenderModeSelect);
    r.resetSelection();
    const Vertex a = vertex(0, 0, 0.5f), b = vertex(0.5f, 0, 0.5f), c = vertex(0, 0.5f, 0.5f),
                 d = vertex(0.5f, 0.5f, 0.5f);
    r.loadName(1);
    r.drawTexturedTriangle(&a, &b, &c);
    r.loadName(2);
    r.drawTriangle(&a, &b, &c);
    r.loadName(3);
    r.drawTexturedQuad(&a, &b, &d, &c);
    r.loadName(4);
    r.drawQuad(&a, &b, &d, &c);
    EXPECT_TRUE(neverCalledGlide("grDrawVertexArray"));
    r.loadName(5);
    r.drawLine(&a, &b);
    EXPECT_TRUE(calledGlide("grDrawVertexArray(2, 2)"));
    int count = 0;
    const int* hits = r.getSelectionHits(&count);
    // The quads, names 3 and 4, are recorded as their two triangles each.
    EXPECT_EQ(std::vector<int>(hits, hits + count), (std::vector<int>{1, 2, 3, 3, 4, 4}));
}

struct TextureCase
{
    const char* what;
    int side, type, mipMode;
    std::string download;
};

// Glide 3 formats: 24 bits become 565, 32 bits 4444 and 8 bits intensity. The 512-pixel images are
// above the 256 limit and load from level 1.
const TextureCase kTextures[] = {
    {"24 bits as 565", 16, ImageType24, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 4, 4, 0, 0xA)"},
    {"32 bits as 4444", 16, ImageType32, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 4, 4, 0, 0xC)"},
    {"8 bits as intensity", 16, ImageType8, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 4, 4, 0, 0x3)"},
    {"512 with its chain from level 1", 512, ImageType24, 0,
     "grTexDownloadMipMap(0, 0x0, 3, 0, 8, 0, 0xA)"},
    {"512 single level 1", 512, ImageType24, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 8, 8, 0, 0xA)"},
};

TEST_F(Glide3RasterizerTest, TexturesAreDescribedByLodAndFormat)
{
    for (const TextureCase& c : kTextures) {
        Glide3Rasterizer& r = opened();
        Image image = squareImage(c.side, c.type);
        r.createTexture(1, c.mipMode, &image, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
        EXPECT_TRUE(calledGlide(c.download)) << c.what;
    }
}

TEST_F(Glide3RasterizerTest, NonSquareImageIsNotStored)
{
    Glide3Rasterizer& r = opened();
    Image image;
    image.initImage(32, 16, ImageType24);
    r.createTexture(1, MipSingleLevel, &image, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    EXPECT_TRUE(neverCalledGlide("grTexDownloadMipMap"));
    // A 32 x 16 image is refused: nothing is downloaded and the texture count stays 0.
    EXPECT_EQ(r.textures.textureCount, 0);
}

// A textured square at (x, 10)-(x + 40, 50) in the 2-D pixel projection, in the vertices' red.
void drawSquareAt(RasterizerBase& r, float x, bool textured)
{
    // Texture coordinates run 0 to 1 across the square, and the vertex colour is red.
    const Vertex corners[4] = {{x, 10, 0, 1, 0, 0, 1, 0, 0},
                               {x + 40, 10, 0, 1, 0, 0, 1, 1, 0},
                               {x + 40, 50, 0, 1, 0, 0, 1, 1, 1},
                               {x, 50, 0, 1, 0, 0, 1, 0, 1}};
    if (textured)
        r.drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    else
        r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
}

// 32 single-level textures of 256 x 256 in 565 fill the 4 MB; the 33rd is refused. Selecting
// it, or a texture whose image the card cannot take, must not leave the last texture on show.
TEST_F(Glide3RasterizerTest, RefusedTextureDrawsNothingInsteadOfTheLastOne)
{
    // 32 x 256 x 256 x 2 bytes = 4 194 304 bytes, the whole 4 MB, so texture 33 finds no room.
    Glide3Rasterizer& r = opened();
    Image black = squareImage(256, ImageType24);
    for (int id = 1; id <= 33; ++id)
        r.createTexture(id, MipSingleLevel, &black, WrapRepeat, WrapRepeat, FilterLinear,
                        FilterLinear);
    ASSERT_EQ(r.textures.textureCount, 32);
    Image oblong;
    oblong.initImage(32, 16, ImageType24);
    r.createTexture(40, MipSingleLevel, &oblong, WrapRepeat, WrapRepeat, FilterLinear,
                    FilterLinear);
    r.clear(true, 0, 0, 1, 1, false, 1);
    r.set2DProjection(0, 1, 0, 1, 0, 0);
    r.setBlend(BlendOne, BlendZero);
    // The squares sit at x 10, 60, 110, 160, 210 and 260, and each is read at x + 20, y 30.
    r.selectTexture(0, 1, TextureDecal);
    drawSquareAt(r, 10, true);
    r.selectTexture(0, 33, TextureDecal);
    drawSquareAt(r, 60, true);
    r.selectTexture(0, 40, TextureDecal);
    drawSquareAt(r, 110, true);
    r.disable(FeatureTexture2D);
    drawSquareAt(r, 160, false);
    r.enable(FeatureTexture2D);
    drawSquareAt(r, 210, true);
    r.selectTexture(0, 2, TextureDecal);
    drawSquareAt(r, 260, true);
    r.endFrame();
    const std::uint16_t blue = 0x001F, black565 = 0x0000, red = 0xF800;
    // Texture 1 draws black. Refused 33 and oblong 40 draw nothing, leaving blue. Untextured shows
    // the red vertex colour. Texturing back on with 40 still selected draws nothing again, and
    // texture 2 is black.
    EXPECT_EQ(standInFrontPixel(30, 30), black565);
    EXPECT_EQ(standInFrontPixel(80, 30), blue);
    EXPECT_EQ(standInFrontPixel(130, 30), blue);
    EXPECT_EQ(standInFrontPixel(180, 30), red);
    EXPECT_EQ(standInFrontPixel(230, 30), blue);
    EXPECT_EQ(standInFrontPixel(280, 30), black565);
}

TEST_F(Glide3RasterizerTest, SecondTextureStartsAfterTheFirstRoundedToSixteen)
{
    Glide3Rasterizer& r = opened();
    Image small = squareImage(2, ImageType8);
    r.createTexture(1, 0, &small, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    r.createTexture(2, 0, &small, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    // Two levels of one byte texels: 4 + 1 bytes, placed 16 apart.
    EXPECT_TRUE(calledGlide("grTexDownloadMipMap(0, 0x10, 3, 0, 1, 0, 0x3)"));
    // 5 bytes per texture, rounded up to 16 for each, give the second texture 0x10 and the next
    // free address 32.
    EXPECT_EQ(r.textures.nextTextureAddress, 32u);
}

TEST_F(Glide3RasterizerTest, SelectingATextureSetsTheCombineForItsMode)
{
    Glide3Rasterizer& r = opened();
    Image image = squareImage(16, ImageType24);
    r.createTexture(5, MipSingleLevel, &image, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    r.selectTexture(0, 5, TextureDecal);
    r.selectTexture(0, 5, TextureModulate);
    // Decal and modulate send different colour combines, and the texture source is sent on every
    // select.
    EXPECT_TRUE(calledGlideInOrder({"grColorCombine(3, 8, 1, 1, 0)", "grTexSource(0, 0x0, 3)",
                                    "grColorCombine(3, 1, 0, 1, 0)", "grTexSource(0, 0x0, 3)"}));
    EXPECT_TRUE(r.texturing);
    EXPECT_EQ(r.currentTexture, 5);
}

TEST_F(Glide3RasterizerTest, SelectingAnUnknownTextureChangesNothing)
{
    Glide3Rasterizer& r = opened();
    // An unknown id leaves texturing off and sends nothing to the card.
    r.selectTexture(0, 9, TextureModulate);
    EXPECT_FALSE(r.texturing);
    EXPECT_TRUE(neverCalledGlide("grTexSource"));
    EXPECT_TRUE(neverCalledGlide("grColorCombine"));
}

// Creating a texture is not selecting it, even when its id was asked for before it existed.
TEST_F(Glide3RasterizerTest, TextureSelectedBeforeItExistsStaysUnselectedWhenCreated)
{
    Glide3Rasterizer& r = opened();
    // The id is asked for before it exists; creating it later downloads it but must not select it.
    r.selectTexture(0, 326, TextureModulate);
    Image image = squareImage(16, ImageType8);
    r.createTexture(326, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterLinear, FilterLinear);
    EXPECT_TRUE(calledGlide("grTexDownloadMipMap(0, 0x0, 3, 4, 4, 0, 0x3)"));
    EXPECT_FALSE(r.texturing);
    EXPECT_EQ(r.currentTexture, 0);
    EXPECT_TRUE(neverCalledGlide("grTexSource"));
    EXPECT_TRUE(neverCalledGlide("grColorCombine"));
}

TEST_F(Glide3RasterizerTest, TexturingOffAndOnRestoresTheLastTexture)
{
    Glide3Rasterizer& r = opened();
    Image image = squareImage(16, ImageType24);
    r.createTexture(5, MipSingleLevel, &image, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    r.selectTexture(0, 5, TextureDecal);
    r.disable(FeatureTexture2D);
    EXPECT_FALSE(r.texturing);
    r.enable(FeatureTexture2D);
    EXPECT_TRUE(r.texturing);
    // Disabling returns to the untextured combine set at open; enabling sends texture 5's decal
    // combine and source again.
    EXPECT_TRUE(calledGlideInOrder({"grColorCombine(1, 0, 0, 2, 0)",
                                    "grColorCombine(3, 8, 1, 1, 0)", "grTexSource(0, 0x0, 3)"}));
}

struct FeatureCase
{
    int feature;
    std::string onCall;
    std::string offCall;
};

// Dithering switches grDitherMode between 2 and 0, while each smoothing feature uses the same
// grEnable(1) and grDisable(1) pair.
const FeatureCase kFeatures[] = {
    {FeatureDither, "grDitherMode(2)", "grDitherMode(0)"},
    {FeaturePointSmooth, "grEnable(1)", "grDisable(1)"},
    {FeatureLineSmooth, "grEnable(1)", "grDisable(1)"},
    {FeaturePolygonSmooth, "grEnable(1)", "grDisable(1)"},
};

TEST_F(Glide3RasterizerTest, FeaturesSwitchGlideModes)
{
    Glide3Rasterizer& r = opened();
    for (const FeatureCase& c : kFeatures) {
        standInTraceStart();
        r.enable(c.feature);
        r.disable(c.feature);
        EXPECT_TRUE(calledGlideInOrder({c.onCall, c.offCall})) << c.feature;
    }
    standInTraceStart();
    r.enable(FeatureLineSmooth);
    // Line smoothing sets the alpha combine before enabling.
    EXPECT_TRUE(calledGlideInOrder({"grAlphaCombine(1, 0, 0, 2, 0)", "grEnable(1)"}));
}

TEST_F(Glide3RasterizerTest, QueriesReportTheCard)
{
    Glide3Rasterizer& r = opened();
    EXPECT_EQ(r.getMaxTextureSize(), 256);
    EXPECT_EQ(r.getTextureMemory(), 4);
    EXPECT_STREQ(r.getDescription(), "Marvane software card (Voodoo2, Glide 3.0)");
}

TEST_F(Glide3RasterizerTest, PassThroughIsLeftAloneOnTheRush)
{
    Glide3Rasterizer& r = opened("Voodoo Rush");
    r.setPassThrough(true);
    r.setPassThrough(false);
    // On the Rush, setPassThrough sends neither grEnable nor grDisable.
    EXPECT_TRUE(neverCalledGlide("grDisable"));
    EXPECT_TRUE(neverCalledGlide("grEnable"));
}

// A red 2-D square at (10, 20)-(30, 40) on blue, through each way the card takes vertices.
TEST_F(Glide3RasterizerTest, DrawnFrameReachesTheFrontBufferOnEveryCardPath)
{
    for (const char* hardware : {"Voodoo2", "Voodoo Graphics", "Voodoo Banshee"}) {
        rasterizer.reset();
        // The card is reset on each pass, so the pixels read come from this pass alone.
        standInReset();
        Glide3Rasterizer& r = make(false, hardware);
        r.open(makeWindow(320, 240));
        r.clear(true, 0, 0, 1, 1, false, 1);
        r.set2DProjection(0, 1, 0, 1, 0, 0);
        r.setBlend(BlendOne, BlendZero);
        const Vertex corners[4] = {{10, 20, 0, 1, 0, 0, 1, 0, 0},
                                   {30, 20, 0, 1, 0, 0, 1, 0, 0},
                                   {30, 40, 0, 1, 0, 0, 1, 0, 0},
                                   {10, 40, 0, 1, 0, 0, 1, 0, 0}};
        r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
        r.endFrame();
        // The left and top edges (10, 20) are inside; x = 30 and y = 40 are outside, so (30, 30)
        // and (20, 19) stay blue.
        EXPECT_EQ(standInFrontPixel(20, 30), 0xF800) << hardware;
        EXPECT_EQ(standInFrontPixel(10, 20), 0xF800) << hardware;
        EXPECT_EQ(standInFrontPixel(29, 39), 0xF800) << hardware;
        EXPECT_EQ(standInFrontPixel(20, 19), 0x001F) << hardware;
        EXPECT_EQ(standInFrontPixel(30, 30), 0x001F) << hardware;
        r.close();
    }
}

TEST_F(Glide3RasterizerTest, FailedOpenIsReportedAndDrawingGoesOnHarmlessly)
{
    // Opening is refused only while open runs, and allowed again so the later calls go ahead.
    standInRefuseOpen(1);
    Glide3Rasterizer& r = make(false);
    r.open(makeWindow(320, 240));
    standInRefuseOpen(0);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "Cannot initialize graphics...");
    EXPECT_EQ(shownBoxes[0].caption, "ERROR");
    r.clear(true, 0, 0, 0, 1, false, 1);
    const Vertex a = vertex(0, 0, 0.5f), b = vertex(0.5f, 0, 0.5f), c = vertex(0, 0.5f, 0.5f);
    r.drawTriangle(&a, &b, &c);
    settings.display->framerateMode = 2;
    r.endFrame();
    // Even after the failed open, drawing raises nothing, and endFrame still swaps with
    // framerateMode 2.
    EXPECT_TRUE(calledGlide("grBufferSwap(2)"));
}
// A card on a pass-through cable shows its own picture from its window's opening until it hands
// the monitor back; the stand-in card records which.
TEST_F(Glide3RasterizerTest, AFullScreenCardHoldsTheMonitorUntilItIsGivenBack)
{
    for (const MonitorGiveBack& c : monitorGiveBacks) {
        ProgramLog monitor(monitorVariable, monitorFile);
        Glide3Rasterizer& r = make(true);
        r.open(makeWindow(640, 480));
        EXPECT_EQ(monitor.lines(), std::vector<std::string>{"held"}) << c.name;
        c.giveBack(r);
        EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free"})) << c.name;
        // Reset here so this case's shutdown runs before the next case's construction, not after
        // it.
        rasterizer.reset();
    }
}

TEST_F(Glide3RasterizerTest, APreviewHandsTheMonitorBackAsItOpensUntilItTakesItAgain)
{
    ProgramLog monitor(monitorVariable, monitorFile);
    Glide3Rasterizer& r = opened();
    // A preview takes the monitor as it opens and hands it back at once; turning pass-through off
    // takes it again.
    EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free"}));
    r.setPassThrough(false);
    EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free", "held"}));
}
} // namespace
