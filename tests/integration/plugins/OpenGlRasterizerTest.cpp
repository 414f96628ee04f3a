// The OpenGL rasterizer on a real window and context.
#include "OpenGlRasterizer.h"
#include "NearlyEqual.h"
#include "ProgramRun.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {
// The predefined "STATIC" window class, so the fixture registers no window class of its own.
constexpr const char* testWindowClass = "STATIC";

// Each test opens the rasterizer on a fresh popup window. Tests that close or destroy things early
// reset the members, so TearDown does not repeat their work.
class OpenGlRasterizerTest : public testing::Test
{
  protected:
    void TearDown() override
    {
        // The rasterizer is closed before its window is destroyed, so its context is released
        // while the window still exists, the order the close test below checks.
        rasterizer.close();
        // window is null if no window was opened or the test already destroyed it, as the
        // point-size loop does.
        if (window)
            DestroyWindow(window);
    }

    // A borderless WS_POPUP window has a client area exactly width x height, so pixel reads line
    // up with the size asked for. A failed ASSERT_NE returns from this helper only, and the test
    // carries on with the rasterizer unopened.
    void openOnWindow(int width, int height)
    {
        window = CreateWindowExA(0, testWindowClass, "ogl", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        rasterizer.open(window);
    }

    // Reads one float of state from the current context; the zero start is what comes back if GL
    // writes nothing.
    static float glFloat(GLenum name)
    {
        GLfloat value = 0;
        glGetFloatv(name, &value);
        return value;
    }

    static GLint glInt(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Red byte, 0 to 255, of drawnColour at the same top-left coordinates.
    int drawnRed(int x, int y) { return drawnColour(x, y)[0]; }

    // OpenGL returns its matrices column-major, so the read-back projection is transposed before
    // it is compared with clipMatrix to within 1e-3.
    void checkLoadedTransform()
    {
        Matrix4 loaded;
        glGetFloatv(GL_PROJECTION_MATRIX, loaded.m);
        matrixTranspose(&loaded);
        EXPECT_TRUE(nearMatrix(loaded, rasterizer.clipMatrix, 1e-3f));
    }

    // RGBA of a texel of level 0 of the bound texture.
    static std::vector<unsigned char> boundTexels(int width, int height)
    {
        // width and height must be those of level 0 of the bound texture, since glGetTexImage
        // writes the whole level here; RGBA rows are multiples of four bytes, so pack alignment
        // adds no padding.
        std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Red, green and blue of a pixel of the frame being drawn, counted from the top left.
    std::vector<int> drawnColour(int x, int y)
    {
        // Reads the back buffer, where drawing lands; nothing in these tests swaps buffers, so the
        // frame is still there.
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom, so y is flipped: with a viewport 240 high, y = 5
        // reads GL row 234.
        glReadPixels(x, static_cast<int>(rasterizer.viewportHeight) - 1 - y, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // Common start for 2D pixel tests: a black colour buffer with depth left alone, texturing off,
    // and ONE/ZERO blending so drawn colours replace pixels unchanged.
    void flat2D()
    {
        rasterizer.clear(true, 0, 0, 0, 1, false, 1);
        rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
        rasterizer.disable(FeatureTexture2D);
        rasterizer.setBlend(BlendOne, BlendZero);
    }

    // The tests that use this image read back only sizes and texture parameters, never texels.
    Image checkerImage(int size)
    {
        Image image;
        image.initImage(size, size, ImageType24);
        return image;
    }

    // false opens windowed; the viewport test shows true makes the viewport the whole window
    // instead of its client area.
    OpenGlRasterizer rasterizer{false};
    HWND window = nullptr;
};

struct PointSizeCase
{
    int windowWidth;
    float pointSize;
};

// Width / 960: 800 gives 0.83, raised to 1; 1440 gives 1.5; 1920 gives 2.
const PointSizeCase pointSizeCases[] = {{800, 1.0f}, {1440, 1.5f}, {1920, 2.0f}};
} // namespace

TEST_F(OpenGlRasterizerTest, PointSizeIsOne960thOfTheWidthButAtLeastOne)
{
    // Each width needs its own window, so every pass closes and destroys its window and nulls it,
    // so TearDown does not destroy it a second time.
    for (const PointSizeCase& c : pointSizeCases) {
        openOnWindow(c.windowWidth, 200);
        EXPECT_FLOAT_EQ(glFloat(GL_POINT_SIZE), c.pointSize) << c.windowWidth;
        // The line width stays 1.5 whatever the window width.
        EXPECT_FLOAT_EQ(glFloat(GL_LINE_WIDTH), 1.5f);
        rasterizer.close();
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(OpenGlRasterizerTest, DescriptionIsVendorThenRendererAndVersionInParentheses)
{
    openOnWindow(320, 240);
    // Built from the same strings the driver reports: vendor, then " (", renderer, a space,
    // version and ")".
    const std::string expected =
        std::string(reinterpret_cast<const char*>(glGetString(GL_VENDOR))) + " (" +
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " " +
        reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")";
    EXPECT_EQ(rasterizer.getDescription(), expected);
}

TEST_F(OpenGlRasterizerTest, LineWidthKeySetsTheWidthAndOtherKeysDoNothing)
{
    openOnWindow(320, 240);
    rasterizer.setParameter(ParameterLineWidth, 2.5f);
    EXPECT_FLOAT_EQ(glFloat(GL_LINE_WIDTH), 2.5f);
    // Any key other than ParameterLineWidth must leave the width at 2.5.
    rasterizer.setParameter(ParameterLineWidth + 1, 4.0f);
    EXPECT_FLOAT_EQ(glFloat(GL_LINE_WIDTH), 2.5f);
}

TEST_F(OpenGlRasterizerTest, SelectTextureOnStageOneDoesNothing)
{
    openOnWindow(320, 240);
    // Stage 1 changes nothing, so texturing is still off; stage 0 then enables it and binds the GL
    // name the rasterizer keeps for id 313.
    rasterizer.selectTexture(1, 313, TextureModulate);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    rasterizer.selectTexture(0, 313, TextureDecal);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(static_cast<unsigned>(glInt(GL_TEXTURE_BINDING_2D)), rasterizer.glTextureName(313));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_DECAL);
}

TEST_F(OpenGlRasterizerTest, OneLevelModeUploadsOneLevelWithLinearMinification)
{
    openOnWindow(320, 240);
    Image image = checkerImage(64);
    // A single level with a mipmap minification filter would leave the texture incomplete, so it
    // is expected to fall back to GL_LINEAR; the wrap and magnification settings pass through
    // unchanged.
    rasterizer.createTexture(7, MipSingleLevel, &image, WrapRepeat, WrapClamp, FilterNearest,
                             FilterLinearMipmapLinear);
    GLint width = 0;
    GLint minification = 0;
    GLint magnification = 0;
    GLint wrapS = 0;
    GLint wrapT = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(minification, GL_LINEAR);
    EXPECT_EQ(magnification, GL_NEAREST);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_CLAMP);
    // Level 1 reports width 0: only level 0 was uploaded.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
}

TEST_F(OpenGlRasterizerTest, WholeChainKeepsTheAskedMinification)
{
    openOnWindow(320, 240);
    Image image = checkerImage(64);
    // MipSingleLevel + 1 asks for a whole chain: a 64-texel image gives levels 64, 32, 16, 8, 4, 2
    // and 1, so level 6 is 1 wide and the mipmap filter is kept.
    rasterizer.createTexture(8, MipSingleLevel + 1, &image, WrapClamp, WrapClamp, FilterLinear,
                             FilterLinearMipmapLinear);
    GLint width = 0;
    GLint minification = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(minification, GL_LINEAR_MIPMAP_LINEAR);
    // Two levels are a chain already.
    Image small = checkerImage(2);
    // A 2 x 2 image gives levels 0 and 1, and the nearest-mipmap-nearest filter asked for is kept.
    rasterizer.createTexture(9, MipSingleLevel + 1, &small, WrapClamp, WrapClamp, FilterLinear,
                             FilterNearestMipmapNearest);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    EXPECT_EQ(minification, GL_NEAREST_MIPMAP_NEAREST);
}

// Whichever of camera, world matrix or 2D projection is set last, GL's projection matrix must
// equal clipMatrix, with GL_PROJECTION left as the matrix mode.
TEST_F(OpenGlRasterizerTest, EveryMatrixSlotLoadsTheClipMatrix)
{
    openOnWindow(320, 240);
    const Vec3 eye = {0, 0, -10};
    const Vec3 target = {0, 0, 0};
    const Vec3 up = {0, 1, 0};
    rasterizer.setCamera(&eye, &target, &up, 60.0f, 1.0f, 100.0f);
    checkLoadedTransform();
    Matrix4 moved = identityMatrix();
    // A world matrix that is not the identity, so clipMatrix must change again.
    moved.m[3] = 2.0f;
    rasterizer.setWorldMatrix(moved);
    checkLoadedTransform();
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    checkLoadedTransform();
    EXPECT_EQ(glInt(GL_MATRIX_MODE), GL_PROJECTION);
}

// The quad is to be recorded and not drawn, leaving pixel (30, 30) black, while the line is still
// drawn. Vertices are position, colour with alpha, then texture coordinates.
TEST_F(OpenGlRasterizerTest, SelectModeRecordsQuadsAndStillDrawsLines)
{
    openOnWindow(320, 240);
    rasterizer.clear(true, 0, 0, 0, 1, false, 1);
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    rasterizer.disable(FeatureTexture2D);
    rasterizer.setBlend(BlendOne, BlendZero);
    rasterizer.resetSelection();
    rasterizer.loadName(42);
    const Vertex quad[4] = {{10, 10, 0, 1, 0, 0, 1, 0, 0},
                            {50, 10, 0, 1, 0, 0, 1, 0, 0},
                            {50, 50, 0, 1, 0, 0, 1, 0, 0},
                            {10, 50, 0, 1, 0, 0, 1, 0, 0}};
    // y = 100.5 puts the line through the centres of pixel row 100, which drawnRed(150, 100)
    // reads.
    const Vertex line[2] = {{100, 100.5f, 0, 1, 0, 0, 1, 0, 0}, {200, 100.5f, 0, 1, 0, 0, 1, 0, 0}};
    rasterizer.beginPrimitives(PrimitiveQuads);
    rasterizer.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
    rasterizer.endPrimitives();
    rasterizer.beginPrimitives(PrimitiveLines);
    rasterizer.drawLine(&line[0], &line[1]);
    rasterizer.endPrimitives();
    rasterizer.setRenderMode(RenderModeRender);
    int hits = 0;
    const int* names = rasterizer.getSelectionHits(&hits);
    // A quad counts as two hits, as the later select test also expects; the first name is the one
    // loaded.
    ASSERT_EQ(hits, 2);
    EXPECT_EQ(names[0], 42);
    EXPECT_EQ(drawnRed(30, 30), 0);
    EXPECT_EQ(drawnRed(150, 100), 255);
}

// After close, no context is current, yet the window survives and a new rasterizer can open on it.
TEST_F(OpenGlRasterizerTest, CloseReleasesTheContextWhileTheWindowExists)
{
    openOnWindow(320, 240);
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    rasterizer.close();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(IsWindow(window));
    OpenGlRasterizer next(false);
    next.open(window);
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    next.close();
}

TEST_F(OpenGlRasterizerTest, OpenAsksForTheNicestPerspectiveAndPointsAndSmoothShading)
{
    openOnWindow(320, 240);
    EXPECT_EQ(glInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_EQ(glInt(GL_POINT_SMOOTH_HINT), GL_NICEST);
    EXPECT_EQ(glInt(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(rasterizer.getTextureMemory(), 8);
}

// A window with a frame: windowed, the drawing area is the client area; full screen, the whole
// window.
TEST_F(OpenGlRasterizerTest, ViewportIsTheClientAreaWindowedAndTheWholeWindowFullScreen)
{
    // WS_OVERLAPPEDWINDOW adds a caption and borders, so the client area is smaller than 300 x
    // 200; the two asserts guard that premise.
    window = CreateWindowExA(0, testWindowClass, "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    RECT client = {};
    GetClientRect(window, &client);
    ASSERT_LT(client.right, 300);
    ASSERT_LT(client.bottom, 200);
    rasterizer.open(window);
    EXPECT_EQ(rasterizer.viewportWidth, static_cast<float>(client.right));
    EXPECT_EQ(rasterizer.viewportHeight, static_cast<float>(client.bottom));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], client.right);
    EXPECT_EQ(viewport[3], client.bottom);
    rasterizer.close();

    // Opened full screen on the same window, the viewport covers all 300 x 200 pixels.
    OpenGlRasterizer fullScreen(true);
    fullScreen.open(window);
    EXPECT_EQ(fullScreen.viewportWidth, 300.0f);
    EXPECT_EQ(fullScreen.viewportHeight, 200.0f);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 200);
    fullScreen.close();
}

TEST_F(OpenGlRasterizerTest, SetViewportTakesTheSizeAndKeepsTheOriginAtZero)
{
    openOnWindow(320, 240);
    // The origin (10, 20) is dropped: the viewport stays at 0, 0 and only the size is taken.
    rasterizer.setViewport(10, 20, 100, 80);
    // Starting at -1 shows any entry GL left unwritten.
    GLint viewport[4] = {-1, -1, -1, -1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 100);
    EXPECT_EQ(viewport[3], 80);
    EXPECT_EQ(rasterizer.viewportWidth, 100.0f);
    EXPECT_EQ(rasterizer.viewportHeight, 80.0f);
}

TEST_F(OpenGlRasterizerTest, ClearSetsAndClearsOnlyTheBuffersItIsAskedFor)
{
    openOnWindow(320, 240);
    rasterizer.clear(true, 1, 0, 0, 1, true, 0.25f);
    EXPECT_EQ(drawnColour(5, 5), (std::vector<int>{255, 0, 0}));
    // With both flags false, the pixel stays red and neither clear value changes: the colour clear
    // stays red although blue was asked, and depth stays 0.25.
    rasterizer.clear(false, 0, 0, 1, 1, false, 0.75f);
    EXPECT_EQ(drawnColour(5, 5), (std::vector<int>{255, 0, 0}));
    GLfloat colour[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[2], 0.0f);
    EXPECT_FLOAT_EQ(glFloat(GL_DEPTH_CLEAR_VALUE), 0.25f);
}

struct FeatureCase
{
    int feature;
    GLenum capability;
};

// Each rasterizer feature id paired with the OpenGL capability it is expected to switch.
const FeatureCase featureCases[] = {
    {FeatureTexture2D, GL_TEXTURE_2D},         {FeatureDither, GL_DITHER},
    {FeaturePointSmooth, GL_POINT_SMOOTH},     {FeatureLineSmooth, GL_LINE_SMOOTH},
    {FeaturePolygonSmooth, GL_POLYGON_SMOOTH},
};

TEST_F(OpenGlRasterizerTest, FeaturesTurnTheirOpenGlCapabilitiesOnAndOff)
{
    openOnWindow(320, 240);
    for (const FeatureCase& c : featureCases) {
        rasterizer.enable(c.feature);
        EXPECT_TRUE(glIsEnabled(c.capability)) << c.feature;
        rasterizer.disable(c.feature);
        EXPECT_FALSE(glIsEnabled(c.capability)) << c.feature;
    }
}

TEST_F(OpenGlRasterizerTest, BlendingIsTurnedOnWithBothFactorsTranslated)
{
    openOnWindow(320, 240);
    rasterizer.setBlend(BlendSourceAlpha, BlendOne);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInt(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(glInt(GL_BLEND_DST), GL_ONE);
    // Blending is switched off behind the rasterizer's back, so the second setBlend must turn it
    // on itself.
    glDisable(GL_BLEND);
    rasterizer.setBlend(BlendDestinationColour, BlendZero);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInt(GL_BLEND_SRC), GL_DST_COLOR);
    EXPECT_EQ(glInt(GL_BLEND_DST), GL_ZERO);
}

struct TexelImageCase
{
    // Label streamed into failure messages.
    const char* what;
    int type;
    // Channels 0 to 3 of the six pixels of a 3 x 2 image, row by row, and what OpenGL then holds
    // for them, read back as RGBA (a luminance texel comes back as red alone).
    std::vector<PixelChannels> channels;
    std::vector<unsigned char> rgba;
};

// Three pixels a row leaves the rows of every type but 32 bits unaligned for any packing but one
// byte.
const TexelImageCase texelImageCases[] = {
    {"24 bits",
     ImageType24,
     {{200, 100, 50, 0},
      {10, 20, 30, 0},
      {0, 0, 255, 0},
      {90, 180, 45, 0},
      {255, 255, 255, 0},
      {1, 2, 3, 0}},
     {200, 100, 50, 255, 10,  20,  30,  255, 0, 0, 255, 255,
      90,  180, 45, 255, 255, 255, 255, 255, 1, 2, 3,   255}},
    {"32 bits",
     ImageType32,
     {{200, 100, 50, 128},
      {10, 20, 30, 0},
      {0, 0, 255, 255},
      {90, 180, 45, 64},
      {255, 255, 255, 1},
      {1, 2, 3, 254}},
     {200, 100, 50, 128, 10,  20,  30,  0, 0, 0, 255, 255,
      90,  180, 45, 64,  255, 255, 255, 1, 1, 2, 3,   254}},
    {"8-bit grey",
     ImageType8,
     {{200, 0, 0, 0}, {10, 0, 0, 0}, {0, 0, 0, 0}, {90, 0, 0, 0}, {255, 0, 0, 0}, {1, 0, 0, 0}},
     {200, 0, 0, 255, 10, 0, 0, 255, 0, 0, 0, 255, 90, 0, 0, 255, 255, 0, 0, 255, 1, 0, 0, 255}},
};

// Rows of three pixels are 9 bytes at 24 bits and 3 bytes at 8 bits, neither a multiple of 4, so
// any row padding on upload would shift these texels.
TEST_F(OpenGlRasterizerTest, TexturesOfEveryImageTypeKeepTheirPixels)
{
    openOnWindow(320, 240);
    // Each case gets its own id from 700 up, so no texture replaces another.
    int id = 700;
    for (const TexelImageCase& c : texelImageCases) {
        Image image = imageOfPixels(c.type, 3, 2, c.channels);
        rasterizer.createTexture(id++, MipSingleLevel, &image, WrapClamp, WrapClamp, FilterNearest,
                                 FilterNearest);
        // Reads back through the binding, so createTexture must leave the new texture bound.
        EXPECT_EQ(boundTexels(3, 2), c.rgba) << c.what;
    }
}

struct CornerCheck
{
    int x, y;
    int r, g, b;
};

// Each corner's own colour dominates near it: 94 % of it three pixels in from the corner.
void expectCornerColours(const std::vector<int>& seen, const CornerCheck& corner)
{
    // Each channel may differ from the wanted 240 or 8 by up to 40.
    const int want[3] = {corner.r, corner.g, corner.b};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(seen[channel], want[channel], 40)
            << "at " << corner.x << ", " << corner.y << " channel " << channel;
}

// Both triangles are expected to blend their vertex colours across the surface; texturing is off,
// so the textured one shows colour too.
TEST_F(OpenGlRasterizerTest, EachCornerOfATriangleKeepsItsOwnColour)
{
    openOnWindow(320, 240);
    flat2D();
    const Vertex plain[3] = {{10, 10, 0, 1, 0, 0, 1, 0, 0},
                             {110, 10, 0, 0, 1, 0, 1, 0, 0},
                             {10, 110, 0, 0, 0, 1, 1, 0, 0}};
    const Vertex textured[3] = {{160, 10, 0, 1, 0, 0, 1, 0, 0},
                                {260, 10, 0, 0, 1, 0, 1, 1, 0},
                                {160, 110, 0, 0, 0, 1, 1, 0, 1}};
    rasterizer.beginPrimitives(PrimitiveTriangles);
    rasterizer.drawTriangle(&plain[0], &plain[1], &plain[2]);
    rasterizer.drawTexturedTriangle(&textured[0], &textured[1], &textured[2]);
    rasterizer.endPrimitives();
    for (int left : {10, 160}) {
        expectCornerColours(drawnColour(left + 3, 13), {left + 3, 13, 240, 8, 8});
        // At (left + 94, 13), the weights are 0.94 for the second vertex and 0.03 each for the
        // others, giving about 8, 240, 8.
        expectCornerColours(drawnColour(left + 94, 13), {left + 94, 13, 8, 240, 8});
        expectCornerColours(drawnColour(left + 3, 104), {left + 3, 104, 8, 8, 240});
    }
}

// In select mode, triangles and textured quads are recorded, not drawn, while points and textured
// lines are still drawn.
TEST_F(OpenGlRasterizerTest, SelectModeRecordsTrianglesAndTexturedQuadsAndStillDrawsPoints)
{
    openOnWindow(320, 240);
    flat2D();
    rasterizer.resetSelection();
    rasterizer.setRenderMode(RenderModeSelect);
    rasterizer.loadName(9);
    const Vertex shape[4] = {{10, 10, 0, 1, 0, 0, 1, 0, 0},
                             {50, 10, 0, 1, 0, 0, 1, 1, 0},
                             {50, 50, 0, 1, 0, 0, 1, 1, 1},
                             {10, 50, 0, 1, 0, 0, 1, 0, 1}};
    rasterizer.beginPrimitives(PrimitiveTriangles);
    rasterizer.drawTriangle(&shape[0], &shape[1], &shape[2]);
    rasterizer.drawTexturedTriangle(&shape[0], &shape[2], &shape[3]);
    rasterizer.endPrimitives();
    rasterizer.beginPrimitives(PrimitiveQuads);
    rasterizer.drawTexturedQuad(&shape[0], &shape[1], &shape[2], &shape[3]);
    rasterizer.endPrimitives();
    const Vertex point = {100.5f, 100.5f, 0, 1, 0, 0, 1, 0, 0};
    const Vertex line[2] = {{100, 150.5f, 0, 1, 0, 0, 1, 0, 0}, {200, 150.5f, 0, 1, 0, 0, 1, 1, 0}};
    rasterizer.beginPrimitives(PrimitivePoints);
    rasterizer.drawPoint(&point);
    rasterizer.endPrimitives();
    rasterizer.beginPrimitives(PrimitiveLines);
    rasterizer.drawTexturedLine(&line[0], &line[1]);
    rasterizer.endPrimitives();
    int hits = 0;
    rasterizer.getSelectionHits(&hits);
    // One name for each triangle, two for the quad.
    EXPECT_EQ(hits, 4);
    rasterizer.setRenderMode(RenderModeRender);
    // The recorded shapes left the pixel at (30, 20) black.
    EXPECT_EQ(drawnRed(30, 20), 0);
    // The point at 100.5, 100.5 covers pixel (100, 100); the line at 150.5 covers row 150.
    EXPECT_EQ(drawnRed(100, 100), 255);
    EXPECT_EQ(drawnRed(150, 150), 255);
}

TEST_F(OpenGlRasterizerTest, ARasterizerFreedWithoutCloseReleasesItsContext)
{
    openOnWindow(320, 240);
    // The fixture's context is released first, so the only one current is the inner rasterizer's.
    rasterizer.close();
    {
        OpenGlRasterizer unclosed(false);
        unclosed.open(window);
        EXPECT_NE(wglGetCurrentContext(), nullptr);
    }
    // The destructor alone must leave no context current.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(OpenGlRasterizerFailure, FailedPixelFormatEndsTheProcessWithAnError)
{
    // The failure ends the whole process, so it runs in a separate program; the quotes keep a path
    // with spaces as one command-line argument.
    const ProgramResult result = runProgram("\"" + builtProgram("ogl_open_failure.exe") + "\"");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1u);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].caption, "Error");
    EXPECT_EQ(result.messages[0].text, "SetPixelFormat failed.");
}
