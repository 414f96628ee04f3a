// The Glide 2 rasterizer against the stand-in card: the calls it makes, read from the card's
// call trace, on real windows.
#include "Glide2Rasterizer.h"
#include "ApplicationObject.h"
#include "GlideLineFrame.h"
#include "GlideTrace.h"
#include "PluginSettings.h"
#include "ProgramLog.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Both values are handed to ProgramLog in the monitor tests, whose lines read "held" and "free".
constexpr const char* monitorVariable = "MARVANE_GLIDE_MONITOR";
constexpr const char* monitorFile = "marvane-glide2-monitor.log";

// The ways a card hands the monitor back.
struct MonitorGiveBack
{
    const char* name;
    void (*giveBack)(Glide2Rasterizer& rasterizer);
};

// Each way is tried on a fresh full-screen rasterizer; the last one goes straight to the library,
// not through the rasterizer.
const MonitorGiveBack monitorGiveBacks[] = {
    {"pass-through", [](Glide2Rasterizer& r) { r.setPassThrough(true); }},
    {"close", [](Glide2Rasterizer& r) { r.close(); }},
    {"library shutdown", [](Glide2Rasterizer&) { grGlideShutdown(); }},
};
Image squareImage(int side, int type)
{
    Image image;
    image.initImage(side, side, type);
    return image;
}

// A white, fully opaque vertex with zero texture coordinates.
Vertex vertex(float x, float y, float z)
{
    return {x, y, z, 1, 1, 1, 1, 0, 0};
}

// Projection, view and world all become identity, so clip space is the vertex itself; the world
// matrix goes through setWorldMatrix rather than a field.
void identityTransform(RasterizerBase& r)
{
    setIdentity(&r.projectionMatrix);
    setIdentity(&r.viewMatrix);
    Matrix4 world;
    setIdentity(&world);
    r.setWorldMatrix(world);
}

class Glide2RasterizerTest : public testing::Test
{
  protected:
    // Each test starts on a reset card with an empty trace, and with settings the rasterizer
    // reads, such as display->framerateMode.
    void SetUp() override
    {
        standInReset();
        standInTraceStart();
        setPluginSettings(&settings);
    }

    void TearDown() override
    {
        // The rasterizer goes first, so its destructor's Glide calls run while its windows still
        // exist; the settings pointer is cleared last.
        rasterizer.reset();
        for (HWND w : windows)
            DestroyWindow(w);
        setPluginSettings(nullptr);
    }

    HWND makeWindow(int width, int height)
    {
        HWND w = CreateWindowExA(0, "STATIC", "glide2", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
        windows.push_back(w);
        return w;
    }

    Glide2Rasterizer& make(bool fullScreen)
    {
        // Assigning builds the new rasterizer before the old one is destroyed, so the old one's
        // shutdown follows the new one's construction unless a test resets first.
        rasterizer = std::make_unique<Glide2Rasterizer>(fullScreen);
        return *rasterizer;
    }

    // Opens a 320 x 240 preview and restarts the trace, so later expectations see only calls made
    // after open.
    Glide2Rasterizer& opened()
    {
        Glide2Rasterizer& r = make(false);
        r.open(makeWindow(320, 240));
        standInTraceStart();
        return r;
    }

    ApplicationObject settings;
    std::unique_ptr<Glide2Rasterizer> rasterizer;
    std::vector<HWND> windows;
};

// Construction alone initialises Glide, selects card 0 and sends grSstControl(2); destruction then
// shuts Glide down.
TEST_F(Glide2RasterizerTest, ConstructionAndDestructionBracketTheCard)
{
    make(false);
    rasterizer.reset();
    EXPECT_TRUE(calledGlideInOrder(
        {"grGlideInit()", "grSstSelect(0)", "grSstControl(2)", "grGlideShutdown()"}));
}

TEST_F(Glide2RasterizerTest, FreshListHoldsTheSixFixedSizesOnce)
{
    Glide2Rasterizer& r = make(false);
    // The card type stays -1 until open. Listing twice still gives six, so a second call does not
    // append duplicates. Every mode is 16-bit, and listing never opens a window.
    EXPECT_EQ(r.cardType, -1);
    ASSERT_EQ(r.enumDisplayModes(), 6);
    EXPECT_EQ(r.enumDisplayModes(), 6);
    const int widths[6] = {640, 800, 960, 1024, 1280, 1600};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.modes[i].width, widths[i]);
        EXPECT_EQ(r.modes[i].bits, 16);
    }
    EXPECT_TRUE(neverCalledGlide("grSstWinOpen"));
}

// Filled by copyReceiver. It outlives each test, so the test clears it before use.
std::vector<WPARAM> copiesReceived;

// Keeps the code of every WM_COPYDATA it gets and answers it with 77.
LRESULT CALLBACK copyReceiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        copiesReceived.push_back(wParam);
        return 77;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// With its six modes listed, the base would send the one nearest 1280 x 1024.
TEST_F(Glide2RasterizerTest, PreferredModeIsNeverSent)
{
    // A window of its own class catches WM_COPYDATA. sendPreferredDisplayMode must return 0 and
    // send nothing, even with all six modes listed.
    WNDCLASSA receiverClass = {};
    receiverClass.lpfnWndProc = copyReceiver;
    receiverClass.hInstance = GetModuleHandleA(nullptr);
    receiverClass.lpszClassName = "MarvaneGlide2CopyReceiver";
    RegisterClassA(&receiverClass);
    HWND receiver = CreateWindowA(receiverClass.lpszClassName, "", 0, 0, 0, 10, 10, nullptr,
                                  nullptr, receiverClass.hInstance, nullptr);
    ASSERT_NE(receiver, nullptr);
    windows.push_back(receiver);
    copiesReceived.clear();
    Glide2Rasterizer& r = make(false);
    ASSERT_EQ(r.enumDisplayModes(), 6);
    EXPECT_EQ(r.sendPreferredDisplayMode(receiver), 0);
    EXPECT_TRUE(copiesReceived.empty());
}

TEST_F(Glide2RasterizerTest, PreviewOpensAt800By600AndCopiesEveryFrame)
{
    Glide2Rasterizer& r = make(false);
    r.open(makeWindow(320, 240));
    // A preview opens with code 8, the same code setDisplayMode returns for 800 x 600 below. It
    // then reads back the screen size and clips to the 320 x 240 window. No depth range is set,
    // and the card type becomes 1.
    EXPECT_TRUE(
        calledGlideInOrder({"grSstWinOpen(8, 0, 0, 0, 2, 0)", "grSstScreenWidth()",
                            "grSstScreenHeight()", "grRenderBuffer(1)", "grTexMinAddress(0)",
                            "grSstControl(2)", "grClipWindow(0, 0, 320, 240)"}));
    EXPECT_TRUE(neverCalledGlide("grDepthRange"));
    EXPECT_TRUE(r.copyToWindow);
    EXPECT_EQ(r.cardType, 1);
    standInTraceStart();
    settings.display->framerateMode = 1;
    r.endFrame();
    // framerateMode 1 goes into the swap. The read-back covers 320 x 240 with a stride of 640
    // bytes, two bytes per 16-bit pixel.
    EXPECT_TRUE(calledGlideInOrder({"grClipWindow(0, 0, 320, 240)", "grBufferSwap(1)",
                                    "grLfbReadRegion(0, 0, 0, 320, 240, 640)"}));
}

TEST_F(Glide2RasterizerTest, FullScreenAfterChoosing800By600DrawsAt800By600)
{
    Glide2Rasterizer& r = make(true);
    // setDisplayMode returns the code it chose, 8, and open uses it. Full screen draws at 800 x
    // 600 straight to the card, so there is no window copy.
    EXPECT_EQ(r.setDisplayMode(800, 600, 16), 8);
    r.open(makeWindow(1024, 768));
    EXPECT_TRUE(calledGlide("grSstWinOpen(8, 0, 0, 0, 2, 0)"));
    EXPECT_EQ(r.viewportWidth, 800.0f);
    EXPECT_EQ(r.viewportHeight, 600.0f);
    EXPECT_FALSE(r.copyToWindow);
}

TEST_F(Glide2RasterizerTest, ClearSendsTheColourWithoutAClipWindow)
{
    opened().clear(true, 1.0f, 0.5f, 0.0f, 1.0f, false, 1.0f);
    // Colour 1, 0.5, 0, 1 becomes ARGB bytes FF, FF, 7F, 00; 0.5 x 255 = 127.5 lands on 0x7F.
    EXPECT_TRUE(calledGlide("grBufferClear(0xFFFF7F00, 0, 0)"));
    EXPECT_TRUE(neverCalledGlide("grClipWindow"));
}

TEST_F(Glide2RasterizerTest, ClearColourChannelsOutsideZeroToOneAreClamped)
{
    opened().clear(true, 2.0f, -1.0f, 0.2f, 1.0f, false, 1.0f);
    // Red 2.0 clamps to 0xFF and green -1.0 to 0x00; blue 0.2 x 255 = 51 = 0x33.
    EXPECT_TRUE(calledGlide("grBufferClear(0xFFFF0033, 0, 0)"));
}

TEST_F(Glide2RasterizerTest, SmoothingTurnsPointsAndLinesButNotPolygonsToAntialiasedCalls)
{
    Glide2Rasterizer& r = opened();
    identityTransform(r);
    const Vertex a = vertex(0, 0, 0.5f), b = vertex(0.5f, 0, 0.5f), c = vertex(0, 0.5f, 0.5f);
    r.enable(FeatureLineSmooth);
    EXPECT_TRUE(r.antialiasing);
    r.drawTriangle(&a, &b, &c);
    r.drawLine(&a, &b);
    r.drawPoint(&c);
    r.disable(FeatureLineSmooth);
    r.drawLine(&a, &b);
    r.drawPoint(&c);
    // With line smoothing on, the triangle still goes out as a plain polygon, while the line and
    // point use the antialiased calls. After disable they go back to the plain calls. Smoothing
    // sets the alpha combine, and grEnable is never used.
    EXPECT_TRUE(
        calledGlideInOrder({"grAlphaCombine(1, 0, 0, 2, 0)", "grDrawPolygonVertexList(3)",
                            "grAADrawLine()", "grAADrawPoint()", "grDrawLine()", "grDrawPoint()"}));
    EXPECT_TRUE(neverCalledGlide("grEnable"));
}

TEST_F(Glide2RasterizerTest, LineWhollyOutsideDrawsNothing)
{
    Glide2Rasterizer& r = opened();
    identityTransform(r);
    // Under identity transforms, x from 2 to 3 lies wholly right of clip space, which ends at x =
    // 1.
    const Vertex a = vertex(2, 0, 0.5f), b = vertex(3, 0, 0.5f);
    r.drawLine(&a, &b);
    EXPECT_TRUE(neverCalledGlide("grDrawLine"));
}

// Under additive blending a segment drawn twice shows twice as bright.
TEST_F(Glide2RasterizerTest, LineCutAtBothEndsIsDrawnOnce)
{
    drawCutAndWholeLines(opened());
    // Column 100 of the whole line gives the brightness of one pass. The cut line must match it at
    // both 100 and 250, since a doubled segment would show brighter.
    const std::uint16_t once = standInFrontPixel(100, wholeLineRow);
    EXPECT_NE(once, 0);
    EXPECT_EQ(standInFrontPixel(100, cutLineRow), once);
    EXPECT_EQ(standInFrontPixel(250, cutLineRow), once);
}

struct TextureCase
{
    const char* what;
    int side, type, mipMode;
    std::string download;
};

// 16-pixel images load at a single level. 512-pixel images are above the 256 the card reports, so
// they start at level 1, with or without their chain.
const TextureCase kTextures[] = {
    {"32 bits as 565, alpha dropped", 16, ImageType32, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 4, 4, 3, 0xA)"},
    {"8 bits as intensity", 16, ImageType8, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 4, 4, 3, 0x3)"},
    {"512 with its chain from level 1", 512, ImageType24, 0,
     "grTexDownloadMipMap(0, 0x0, 3, 8, 0, 3, 0xA)"},
    {"512 single level 1", 512, ImageType24, MipSingleLevel,
     "grTexDownloadMipMap(0, 0x0, 3, 0, 0, 3, 0xA)"},
};

TEST_F(Glide2RasterizerTest, TexturesUseGlide2LodsAndSquareAspect)
{
    for (const TextureCase& c : kTextures) {
        // opened() replaces the rasterizer on each pass, so every texture is the first one made
        // and loads at address 0x0.
        Glide2Rasterizer& r = opened();
        Image image = squareImage(c.side, c.type);
        r.createTexture(1, c.mipMode, &image, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
        EXPECT_TRUE(calledGlide(c.download)) << c.what;
    }
}

TEST_F(Glide2RasterizerTest, NextTextureFollowsWithoutRounding)
{
    Glide2Rasterizer& r = opened();
    Image small = squareImage(2, ImageType8);
    r.createTexture(1, 0, &small, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    r.createTexture(2, 0, &small, WrapRepeat, WrapRepeat, FilterLinear, FilterLinear);
    // Two 2 x 2 8-bit textures with chains take 4 + 1 = 5 bytes each. The second goes at 0x5 and
    // the next free address is 10, with no rounding.
    EXPECT_TRUE(calledGlide("grTexDownloadMipMap(0, 0x5, 3, 8, 7, 3, 0x3)"));
    EXPECT_EQ(r.textures.nextTextureAddress, 10u);
}

TEST_F(Glide2RasterizerTest, QueriesReportTheCard)
{
    Glide2Rasterizer& r = opened();
    // The card takes textures up to 256 a side and has 4 MB of texture memory.
    EXPECT_EQ(r.getMaxTextureSize(), 256);
    EXPECT_EQ(r.getTextureMemory(), 4);
    EXPECT_STREQ(r.getDescription(), "3Dfx Interactive (Glide 2.46 software)");
}

TEST_F(Glide2RasterizerTest, PassThroughSwitchesTheCardOffAndOn)
{
    Glide2Rasterizer& r = opened();
    r.setPassThrough(false);
    r.setPassThrough(true);
    // Turning pass-through off sends grSstControl(1), and turning it back on sends
    // grSstControl(2).
    EXPECT_TRUE(calledGlideInOrder({"grSstControl(1)", "grSstControl(2)"}));
}

TEST_F(Glide2RasterizerTest, DrawnFrameReachesTheFrontBuffer)
{
    Glide2Rasterizer& r = opened();
    r.clear(true, 0, 0, 1, 1, false, 1);
    r.set2DProjection(0, 1, 0, 1, 0, 0);
    r.setBlend(BlendOne, BlendZero);
    // A red quad on blue in the 2-D projection. The left and top edges are inside; the right edge
    // x = 30 and bottom edge y = 40 are outside. So (29, 39) is red, and (30, 39), (9, 30) and
    // (20, 19) are blue.
    const Vertex corners[4] = {{10, 20, 0, 1, 0, 0, 1, 0, 0},
                               {30, 20, 0, 1, 0, 0, 1, 0, 0},
                               {30, 40, 0, 1, 0, 0, 1, 0, 0},
                               {10, 40, 0, 1, 0, 0, 1, 0, 0}};
    r.drawQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    r.endFrame();
    EXPECT_EQ(standInFrontPixel(20, 30), 0xF800);
    EXPECT_EQ(standInFrontPixel(20, 19), 0x001F);
    EXPECT_EQ(standInFrontPixel(9, 30), 0x001F);
    EXPECT_EQ(standInFrontPixel(29, 39), 0xF800);
    EXPECT_EQ(standInFrontPixel(30, 39), 0x001F);
}

TEST_F(Glide2RasterizerTest, FailedOpenSaysSoAndEndsTheProcess)
{
    // The failure ends its process, so it runs as a program of its own. Exit code 0xFFFFFFFF is -1
    // read as an unsigned 32-bit value, and exactly one message box must appear.
    const ProgramResult result = runProgram("\"" + builtProgram("gl2x_open_failure.exe") + "\"");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].caption, "Error");
    EXPECT_EQ(result.messages[0].text, "Could not initialize graphics card");
}
// A card on a pass-through cable shows its own picture from its window's opening until it hands
// the monitor back; the stand-in card records which.
TEST_F(Glide2RasterizerTest, AFullScreenCardHoldsTheMonitorUntilItIsGivenBack)
{
    for (const MonitorGiveBack& c : monitorGiveBacks) {
        ProgramLog monitor(monitorVariable, monitorFile);
        Glide2Rasterizer& r = make(true);
        r.open(makeWindow(640, 480));
        // Opening full screen takes the monitor once.
        EXPECT_EQ(monitor.lines(), std::vector<std::string>{"held"}) << c.name;
        c.giveBack(r);
        EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free"})) << c.name;
        // Reset here so this case's shutdown runs before the next case's construction, not after
        // it.
        rasterizer.reset();
    }
}

TEST_F(Glide2RasterizerTest, APreviewHandsTheMonitorBackAsItOpensUntilItTakesItAgain)
{
    ProgramLog monitor(monitorVariable, monitorFile);
    Glide2Rasterizer& r = opened();
    // A preview takes the monitor as it opens and gives it back at once; turning pass-through off
    // takes it again.
    EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free"}));
    r.setPassThrough(false);
    EXPECT_EQ(monitor.lines(), (std::vector<std::string>{"held", "free", "held"}));
}
} // namespace
