// The transform every slot loads, checked on the clip matrix without a device: OpenGL calls
// made without a current context do nothing.
#include "NearlyEqual.h"
#include "OpenGlRasterizer.h"

#include <gtest/gtest.h>

namespace {
struct Point
{
    float x, y, z;
};

struct Ndc
{
    float x, y;
};

// Where the clip matrix puts a point on the screen, in normalised device coordinates.
Ndc project(const Matrix4& clip, Point p)
{
    // Reads m row by row: x, y and w come from rows 0, 1 and 3, with the fourth column as
    // translation, and both are divided by w; z is not needed.
    const float* m = clip.m;
    const float x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
    const float y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
    const float w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    return {x / w, y / w};
}

// Compares x and y as two floats read from &actual.x, which relies on them lying next to each
// other in Ndc, each within 1e-4.
testing::AssertionResult nearNdc(Ndc actual, Ndc expected)
{
    return nearFloats(&actual.x, &expected.x, 2, 1e-4f)
           << " (" << actual.x << ", " << actual.y << ")";
}

// Identity with m[0] scaling x and m[7] moving y, the translation slot project reads for y.
Matrix4 scaleTranslate(float scaleX, float moveY)
{
    Matrix4 m = identityMatrix();
    m.m[0] = scaleX;
    m.m[7] = moveY;
    return m;
}

class OpenGlMatricesTest : public testing::Test
{
  protected:
    // 320 x 240 is the viewport the 2-D tests and screenCases assume; squareCamera replaces it.
    OpenGlMatricesTest()
    {
        rasterizer.viewportWidth = 320.0f;
        rasterizer.viewportHeight = 240.0f;
    }

    // Eye 10 units before the origin, 90 degrees on a square viewport: cot = 1.
    void squareCamera()
    {
        rasterizer.viewportWidth = 500.0f;
        rasterizer.viewportHeight = 500.0f;
        const Vec3 eye = {0, 0, -10};
        const Vec3 target = {0, 0, 0};
        const Vec3 up = {0, 1, 0};
        // With the eye at z = -10 and the far plane 100 away, the far plane lies at z = 90.
        rasterizer.setCamera(&eye, &target, &up, 90.0f, 1.0f, 100.0f);
    }

    OpenGlRasterizer rasterizer{false};
};

struct ScreenCase
{
    Point pixel;
    Ndc expected;
};

// The 2-D projection: origin top left, y downwards.
const ScreenCase screenCases[] = {
    {{0, 0, 0}, {-1, 1}},
    {{320, 240, 0}, {1, -1}},
    {{160, 120, 0}, {0, 0}},
    {{320, 0, 0}, {1, 1}},
};
} // namespace

TEST_F(OpenGlMatricesTest, CameraClipMatrixIsProjectionTimesViewTimesWorld)
{
    // The point (1, 2, 0) lies 10 units in front of the eye, so with cot = 1 it lands at 1/10 and
    // 2/10 of the way out.
    squareCamera();
    Matrix4 expected;
    // Rebuilds projection times view times world from the rasterizer's own matrices; the second
    // multiply writes into its own input.
    matrixMultiply(&expected, &rasterizer.projectionMatrix, &rasterizer.viewMatrix);
    matrixMultiply(&expected, &expected, &rasterizer.worldMatrix);
    EXPECT_TRUE(nearMatrix(rasterizer.clipMatrix, expected));
    // The projection mirrors x; y keeps its direction.
    EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, {1, 2, 0}), {-0.1f, 0.2f}));
}

TEST_F(OpenGlMatricesTest, CameraWFollowsTheDistanceUpTo65535AtTheFarPlane)
{
    squareCamera();
    const Vec3 onFarPlane = {0, 0, 90};
    // z = 90 is 100 units from the eye, on the far plane, where planeDistance reaches 65535.
    EXPECT_NEAR(rasterizer.planeDistance(&onFarPlane), 65535.0f, 0.5f);
}

TEST_F(OpenGlMatricesTest, IdentityWorldMatrixLeavesTheCameraTransformAsItWas)
{
    squareCamera();
    const Matrix4 before = rasterizer.clipMatrix;
    rasterizer.setWorldMatrix(identityMatrix());
    EXPECT_TRUE(nearMatrix(rasterizer.clipMatrix, before));
}

TEST_F(OpenGlMatricesTest, WorldMatrixMovesShapesUnderTheCamera)
{
    squareCamera();
    // With x scale 1 the world matrix only moves the origin to y = -1.5, which 10 units from the
    // eye with cot = 1 lands at -0.15.
    rasterizer.setWorldMatrix(scaleTranslate(1.0f, -1.5f));
    EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, {0, 0, 0}), {0.0f, -0.15f}));
}

TEST_F(OpenGlMatricesTest, ScreenProjectionMapsPixelsFromTheTopLeft)
{
    // With the 320 x 240 viewport, pixel x maps to x / 160 - 1 and pixel y to 1 - y / 120, so
    // (160, 120) is the centre.
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    for (const ScreenCase& c : screenCases)
        EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, c.pixel), c.expected))
            << c.pixel.x << ", " << c.pixel.y;
}

TEST_F(OpenGlMatricesTest, IdentityWorldMatrixIn2DKeepsPixelsInPlace)
{
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    // An identity world matrix must leave the 2-D mapping exactly as set2DProjection left it.
    rasterizer.setWorldMatrix(identityMatrix());
    for (const ScreenCase& c : screenCases)
        EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, c.pixel), c.expected))
            << c.pixel.x << ", " << c.pixel.y;
}

TEST_F(OpenGlMatricesTest, WorldScaleIn2DNarrowsTextWithoutTurningItOver)
{
    rasterizer.set2DProjection(0, 1, 0, 1, 0, 0);
    // Scaling x by 0.75 sends pixel 320 to 240, and 240 / 160 - 1 = 0.5; y is untouched, so pixel
    // (0, 240) still reaches the bottom at -1.
    rasterizer.setWorldMatrix(scaleTranslate(0.75f, 0.0f));
    EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, {320, 0, 0}), {0.5f, 1.0f}));
    EXPECT_TRUE(nearNdc(project(rasterizer.clipMatrix, {0, 240, 0}), {-1.0f, -1.0f}));
}
