// The OpenGL rasterizer on a real window and context.
#include "OpenGlRasterizer.h"
#include "NearlyEqual.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

namespace {
constexpr const char* testWindowClass = "STATIC";

class OpenGlRasterizerTest : public testing::Test
{
  protected:
    void TearDown() override
    {
        rasterizer.close();
        if (window)
            DestroyWindow(window);
    }

    void openOnWindow(int width, int height)
    {
        window = CreateWindowExA(0, testWindowClass, "ogl", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                 height, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        rasterizer.open(window);
    }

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

    // Red of a pixel of the frame being drawn, counted from the top left.
    int drawnRed(int x, int y)
    {
        unsigned char rgba[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, static_cast<int>(rasterizer.viewportHeight) - 1 - y, 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }

    void checkLoadedTransform()
    {
        Matrix4 loaded;
        glGetFloatv(GL_PROJECTION_MATRIX, loaded.m);
        matrixTranspose(&loaded);
        EXPECT_TRUE(nearMatrix(loaded, rasterizer.clipMatrix, 1e-3f));
    }

    Image checkerImage(int size)
    {
        Image image;
        image.initImage(size, size, ImageType24);
        return image;
    }

    OpenGlRasterizer rasterizer{false};
    HWND window = nullptr;
};

struct PointSizeCase
{
    int windowWidth;
    float pointSize;
};

const PointSizeCase pointSizeCases[] = {{800, 1.0f}, {1920, 2.0f}};
} // namespace

TEST_F(OpenGlRasterizerTest, PointSizeIsOne960thOfTheWidthButAtLeastOne)
{
    for (const PointSizeCase& c : pointSizeCases) {
        openOnWindow(c.windowWidth, 200);
        EXPECT_FLOAT_EQ(glFloat(GL_POINT_SIZE), c.pointSize) << c.windowWidth;
        EXPECT_FLOAT_EQ(glFloat(GL_LINE_WIDTH), 1.5f);
        rasterizer.close();
        DestroyWindow(window);
        window = nullptr;
    }
}

TEST_F(OpenGlRasterizerTest, DescriptionIsVendorThenRendererAndVersionInParentheses)
{
    openOnWindow(320, 240);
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
    rasterizer.setParameter(ParameterLineWidth + 1, 4.0f);
    EXPECT_FLOAT_EQ(glFloat(GL_LINE_WIDTH), 2.5f);
}

TEST_F(OpenGlRasterizerTest, SelectTextureOnStageOneDoesNothing)
{
    openOnWindow(320, 240);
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
    rasterizer.createTexture(7, MipSingleLevel, &image, WrapRepeat, WrapClamp, FilterNearest,
                             FilterLinearMipmapLinear);
    GLint width = 0;
    GLint minification = 0;
    GLint wrapS = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(minification, GL_LINEAR);
    EXPECT_EQ(wrapS, GL_REPEAT);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
}

TEST_F(OpenGlRasterizerTest, WholeChainKeepsTheAskedMinification)
{
    openOnWindow(320, 240);
    Image image = checkerImage(64);
    rasterizer.createTexture(8, MipSingleLevel + 1, &image, WrapClamp, WrapClamp, FilterLinear,
                             FilterLinearMipmapLinear);
    GLint width = 0;
    GLint minification = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &width);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(minification, GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(OpenGlRasterizerTest, EveryMatrixSlotLoadsTheClipMatrix)
{
    openOnWindow(320, 240);
    const Vec3 eye = {0, 0, -10};
    const Vec3 target = {0, 0, 0};
    const Vec3 up = {0, 1, 0};
    rasterizer.setCamera(&eye, &target, &up, 60.0f, 1.0f, 100.0f);
    checkLoadedTransform();
    Matrix4 moved = identityMatrix();
    moved.m[3] = 2.0f;
    rasterizer.setWorldMatrix(moved);
    checkLoadedTransform();
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    checkLoadedTransform();
    EXPECT_EQ(glInt(GL_MATRIX_MODE), GL_PROJECTION);
}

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
    ASSERT_EQ(hits, 2);
    EXPECT_EQ(names[0], 42);
    EXPECT_EQ(drawnRed(30, 30), 0);
    EXPECT_EQ(drawnRed(150, 100), 255);
}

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

TEST(OpenGlRasterizerFailure, FailedPixelFormatEndsTheProcessWithAnError)
{
    const ProgramResult result = runProgram("\"" + builtProgram("ogl_open_failure.exe") + "\"");
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1u);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].caption, "Error");
    EXPECT_EQ(result.messages[0].text, "SetPixelFormat failed.");
}
