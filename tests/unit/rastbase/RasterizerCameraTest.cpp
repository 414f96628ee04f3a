/*
 * Checks the camera math of the rasterizer under test: perspective, lookAt, setWorldMatrix,
 * screenProjection, setCamera and planeDistance, each run on a RecordingRasterizer. Each test
 * builds a matrix through a rasterizer method, compares it with hand-derived numbers, then checks
 * that the rasterizer kept the same matrix or vectors in its public state. The helpers apply and
 * row read a Matrix4 as sixteen row-major floats, so the fourth row gives the clip w. Perspective
 * output is scaled so that w reaches 65535 at the far plane.
 */
#include "NearlyEqual.h"
#include "RecordingRasterizer.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr float degrees90 = 90.0f;

struct ViewportCase
{
    int width;
    int height;
    // The unscaled x and y scales for a 90 degree field (cot = 1).
    float xScale;
    float yScale;
};

// The longer side keeps the full scale; the x scale is always negated.
const ViewportCase viewportCases[] = {
    {800, 400, -0.5f, 1.0f}, // wide
    {400, 800, -1.0f, 0.5f}, // tall
    {500, 500, -1.0f, 1.0f}, // square
};

// Multiplies the column vector (p, 1) by the row-major matrix, so the translation sits in r[3],
// r[7] and r[11]. The fourth row's result goes to w only when a pointer is given, and nothing is
// divided by w.
Vec3 apply(const Matrix4& m, const Vec3& p, float* w = nullptr)
{
    const float* r = m.m;
    const Vec3 out = {r[0] * p.x + r[1] * p.y + r[2] * p.z + r[3],
                      r[4] * p.x + r[5] * p.y + r[6] * p.z + r[7],
                      r[8] * p.x + r[9] * p.y + r[10] * p.z + r[11]};
    if (w) {
        *w = r[12] * p.x + r[13] * p.y + r[14] * p.z + r[15];
    }
    return out;
}

// Returns the first three entries of row i; for a view matrix, rows 0 to 2 are the right, up and
// forward axes the tests compare.
Vec3 row(const Matrix4& m, int i)
{
    return {m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
}
} // namespace

TEST(RasterizerCameraTest, PerspectiveScalesByViewportShapeAndNegatesX)
{
    for (const ViewportCase& c : viewportCases) {
        RecordingRasterizer rasterizer(c.width, c.height);
        Matrix4 p;
        rasterizer.perspective(&p, degrees90, 1.0f, 100.0f);
        // With far = 100 this is 655.35, and the whole matrix is scaled by it, so w at z = 100 is
        // 100 x 655.35 = 65535.
        const float wScale = 65535.0f / 100.0f;
        // q = far / (far - near). With near = 1 the z row gives q x wScale x (z - 1), so depth z /
        // w = q (z - 1) / z: 0 at z = 1 and 1 at z = 100.
        const float q = 100.0f / 99.0f;
        const Matrix4 expected = {{c.xScale * wScale, 0, 0, 0, 0, c.yScale * wScale, 0, 0, 0, 0,
                                   q * wScale, -q * wScale, 0, 0, wScale, 0}};
        EXPECT_TRUE(nearMatrix(p, expected, 1e-3f)) << c.width << " x " << c.height;
        // perspective also stores its result in projectionMatrix.
        EXPECT_TRUE(nearMatrix(rasterizer.projectionMatrix, p));
    }
}

TEST(RasterizerCameraTest, PerspectiveDepthRunsFromZeroAtNearToOneAtFar)
{
    RecordingRasterizer rasterizer(640, 480);
    Matrix4 p;
    rasterizer.perspective(&p, 60.0f, 2.0f, 500.0f);
    float w = 0.0f;
    const Vec3 nearPoint = apply(p, {0, 0, 2.0f}, &w);
    EXPECT_NEAR(nearPoint.z / w, 0.0f, 1e-5f);
    // At the near plane w is 2 x 65535 / 500 = 262.14.
    EXPECT_NEAR(w, 2.0f * 65535.0f / 500.0f, 1e-2f);
    const Vec3 farPoint = apply(p, {0, 0, 500.0f}, &w);
    EXPECT_NEAR(farPoint.z / w, 1.0f, 1e-5f);
    // At the far plane w is 500 x 65535 / 500 = 65535; the wider tolerance allows for float
    // rounding at that size.
    EXPECT_NEAR(w, 65535.0f, 1e-1f);
}

TEST(RasterizerCameraTest, LookAtBuildsAnOrthonormalViewThatMovesTheEyeToTheOrigin)
{
    RecordingRasterizer rasterizer;
    const Vec3 eye = {1.0f, 2.0f, 3.0f};
    const Vec3 target = {1.0f, 2.0f, 13.0f};
    // up has length 2, yet row 1 must come out as a unit vector.
    const Vec3 up = {0.0f, 2.0f, 0.0f};
    Matrix4 view;
    rasterizer.lookAt(&view, &eye, &target, &up);
    // The eye looks straight along +z, so the rotation part is the identity and the translation is
    // -eye. That puts the eye at the origin and the target 10 along z.
    EXPECT_TRUE(nearVec3(row(view, 0), {1, 0, 0}));
    EXPECT_TRUE(nearVec3(row(view, 1), {0, 1, 0}));
    EXPECT_TRUE(nearVec3(row(view, 2), {0, 0, 1}));
    EXPECT_TRUE(nearVec3(apply(view, eye), {0, 0, 0}));
    EXPECT_TRUE(nearVec3(apply(view, target), {0, 0, 10}));
    EXPECT_TRUE(nearMatrix(rasterizer.viewMatrix, view));
    EXPECT_TRUE(nearVec3(rasterizer.cameraEye, eye));
    EXPECT_TRUE(nearVec3(rasterizer.cameraTarget, target));
    EXPECT_TRUE(nearVec3(rasterizer.cameraUp, up));
    EXPECT_TRUE(nearVec3(rasterizer.billboardForward, {0, 0, 1}));
}

TEST(RasterizerCameraTest, LookAtWithTheEyeOnTheTargetGivesADegenerateViewWithoutFailing)
{
    RecordingRasterizer rasterizer;
    const Vec3 eye = {5.0f, 5.0f, 5.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    Matrix4 view;
    // Eye and target are the same point, so the forward direction has zero length; the test
    // requires finite entries and a zero forward row, with no NaN from normalising.
    rasterizer.lookAt(&view, &eye, &eye, &up);
    for (float value : view.m) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_TRUE(nearVec3(row(view, 2), {0, 0, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardForward, {0, 0, 0}));
}

TEST(RasterizerCameraTest, BillboardAxesAfterSetWorldMatrixAreRowsOfViewTimesWorld)
{
    RecordingRasterizer rasterizer;
    const Vec3 eye = {3.0f, 4.0f, -10.0f};
    const Vec3 target = {0.0f, 1.0f, 0.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    Matrix4 view;
    rasterizer.lookAt(&view, &eye, &target, &up);
    // Row-major: the upper 3 x 3 turns x into y and y into -x and scales by 2, and the last column
    // translates by (1, 2, 3).
    const Matrix4 world = {{0, -2, 0, 1, 2, 0, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1}};
    rasterizer.setWorldMatrix(world);
    Matrix4 viewWorld;
    // view times world applies the world matrix to a point first; the billboard axes must be the
    // rows of this product.
    matrixMultiply(&viewWorld, &view, &world);
    EXPECT_TRUE(nearMatrix(rasterizer.worldMatrix, world));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRight, row(viewWorld, 0)));
    EXPECT_TRUE(nearVec3(rasterizer.billboardUp, row(viewWorld, 1)));
    EXPECT_TRUE(nearVec3(rasterizer.billboardForward, row(viewWorld, 2)));
    Vec3 sum, difference;
    // The rasterizer keeps right + up and right - up ready-made; they must equal these sums.
    vec3Add(&sum, &rasterizer.billboardRight, &rasterizer.billboardUp);
    vec3Sub(&difference, &rasterizer.billboardRight, &rasterizer.billboardUp);
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightPlusUp, sum));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightMinusUp, difference));
}

TEST(RasterizerCameraTest, ScreenProjectionMapsPixelCornersToTheClipSquare)
{
    RecordingRasterizer rasterizer(640, 480);
    Matrix4 view;
    // With these arguments, pixel x 0..width maps to -1..1 and y 0..height maps to 1..-1. The
    // output z is 0 whatever the input z, as the z = 7 points show.
    rasterizer.screenProjection(&view, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(nearVec3(apply(view, {0, 0, 7}), {-1, 1, 0}));
    EXPECT_TRUE(nearVec3(apply(view, {640, 480, 7}), {1, -1, 0}));
    EXPECT_TRUE(nearVec3(apply(view, {320, 240, 0}), {0, 0, 0}));
    // screenProjection resets the projection to the identity and keeps the pixel mapping as the
    // view. The forward axis is zero because z is dropped.
    EXPECT_TRUE(nearMatrix(rasterizer.projectionMatrix, identityMatrix()));
    EXPECT_TRUE(nearMatrix(rasterizer.viewMatrix, view));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRight, {1, 0, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardUp, {0, 1, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardForward, {0, 0, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightPlusUp, {1, 1, 0}));
    EXPECT_TRUE(nearVec3(rasterizer.billboardRightMinusUp, {1, -1, 0}));
}

// The general mapping: (x - x0) scaled by (x1 - x0) x 2 / width, less 1; y likewise, flipped.
TEST(RasterizerCameraTest, ScreenProjectionOffsetsAndScalesByItsArguments)
{
    RecordingRasterizer rasterizer(640, 480);
    Matrix4 view;
    // x scale 2 x 2 / 640 = 1 / 160; y scale -(3 x 2 / 480) = -1 / 80.
    rasterizer.screenProjection(&view, 10.0f, 12.0f, 20.0f, 23.0f, 0.0f, 0.0f);
    float w = 0.0f;
    EXPECT_TRUE(nearVec3(apply(view, {10, 20, 5}, &w), {-1, 1, 0}));
    EXPECT_EQ(w, 1.0f);
    // x: (170 - 10) / 160 = 1, less 1 gives 0; y: (100 - 20) / 80 = 1, flipped, gives 0.
    EXPECT_TRUE(nearVec3(apply(view, {170, 100, 0}), {0, 0, 0}));
    // x: (330 - 10) / 160 = 2, less 1 gives 1; y: (60 - 20) / 80 = 0.5, and 1 - 0.5 gives 0.5.
    EXPECT_TRUE(nearVec3(apply(view, {330, 60, 0}), {1, 0.5f, 0}));
}

TEST(RasterizerCameraTest, PlaneDistanceIsTheClipWAndReaches65535AtTheFarPlane)
{
    RecordingRasterizer rasterizer(640, 480);
    const Vec3 eye = {0.0f, 0.0f, -50.0f};
    const Vec3 target = {0.0f, 0.0f, 0.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    // The eye is at z = -50, so z = 950 lies 1000 ahead, on the far plane: w = 1000 x 65535 /
    // 1000. The point at z = -60 lies 10 behind the eye, which gives a negative w.
    rasterizer.setCamera(&eye, &target, &up, 60.0f, 1.0f, 1000.0f);
    const Vec3 atFar = {0.0f, 0.0f, 950.0f};
    const Vec3 behind = {0.0f, 0.0f, -60.0f};
    EXPECT_NEAR(rasterizer.planeDistance(&atFar), 65535.0f, 0.5f);
    EXPECT_LT(rasterizer.planeDistance(&behind), 0.0f);
}
