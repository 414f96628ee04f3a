/*
 * Builds the projection and view matrices and keeps copies in projectionMatrix and viewMatrix, so
 * later drawing uses the same matrices that are returned. perspective fits the field of view to
 * the shorter viewport side. lookAt builds an orthonormal camera basis from eye, target and up,
 * then rebuilds the billboard axes from view times world. screenProjection maps a pixel rectangle
 * straight to clip space, sets the projection to identity and fixes the billboard axes to the
 * screen axes.
 */
#include "RasterizerBase.h"
#include <cmath>

// The camera and projection builders every plug-in calls from setCamera and set2DProjection.

namespace {
constexpr float normaliseGuard = 0.00001f;
constexpr float farPlaneW = 65535.0f;

// Vectors shorter than normaliseGuard are left as they are. A zero vector, such as when eye equals
// target or up is parallel to forward, therefore stays zero instead of dividing by zero.
void normaliseGuarded(Vec3* v)
{
    const float length = std::sqrt(lengthSquared(v));
    if (length >= normaliseGuard) {
        vec3Scale(v, 1.0f / length);
    }
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void setRow(Matrix4* m, int row, const Vec3& axis, float w)
{
    m->m[4 * row + 0] = axis.x;
    m->m[4 * row + 1] = axis.y;
    m->m[4 * row + 2] = axis.z;
    m->m[4 * row + 3] = w;
}

Vec3 rowOf(const Matrix4& m, int row)
{
    return {m.m[4 * row + 0], m.m[4 * row + 1], m.m[4 * row + 2]};
}
} // namespace

Matrix4& RasterizerBase::perspective(Matrix4* out, float fieldOfView, float zNear, float zFar)
{
    // Converts to radians and halves the angle. For example, 90 degrees gives tan 45° = 1, so cot
    // is 1.
    const float cot = 1.0f / std::tan(fieldOfView * 3.1415927f / 180.0f * 0.5f);
    // With w = z, depth z/w is 0 at zNear and 1 at zFar. At z = zFar, q(zFar − zNear) = zFar,
    // which divided by w = zFar gives 1.
    const float q = zFar / (zFar - zNear);
    float xScale = cot;
    float yScale = cot;
    // Only the longer side is scaled down. With an 800×600 viewport, xScale = cot × 0.75 and
    // yScale stays cot, so the field of view spans the shorter side.
    if (viewportHeight < viewportWidth) {
        xScale = cot * viewportHeight / viewportWidth;
    } else {
        yScale = cot * viewportWidth / viewportHeight;
    }
    // The x scale is negated; everything is scaled so that w reaches 65535 at the far plane.
    const float wScale = farPlaneW / zFar;
    *out = {};
    out->m[0] = -xScale * wScale;
    out->m[5] = yScale * wScale;
    out->m[10] = q * wScale;
    out->m[11] = -q * zNear * wScale;
    // m[14] copies view z into w for the perspective divide. With zFar = 1000, wScale ≈ 65.535, so
    // a point on the far plane gets w = 65535.
    out->m[14] = wScale;
    projectionMatrix = *out;
    return *out;
}

Matrix4& RasterizerBase::lookAt(Matrix4* out, const Vec3* eye, const Vec3* target, const Vec3* up)
{
    cameraEye = *eye;
    cameraTarget = *target;
    cameraUp = *up;
    Vec3 forward;
    vec3Sub(&forward, target, eye);
    normaliseGuarded(&forward);
    // right = up × forward. If up is parallel to forward, right is zero and stays zero after the
    // guarded normalise.
    Vec3 right = cross(*up, forward);
    normaliseGuarded(&right);
    Vec3 trueUp = cross(forward, right);
    normaliseGuarded(&trueUp);
    // Each row holds one axis, with minus the eye's projection on that axis as its translation, so
    // the eye maps to the origin.
    setRow(out, 0, right, -dot(right, *eye));
    setRow(out, 1, trueUp, -dot(trueUp, *eye));
    setRow(out, 2, forward, -dot(forward, *eye));
    setRow(out, 3, {0.0f, 0.0f, 0.0f}, 1.0f);
    viewMatrix = *out;
    // This must come after viewMatrix is assigned, because updateBillboardAxes reads viewMatrix.
    updateBillboardAxes();
    return *out;
}

Matrix4& RasterizerBase::screenProjection(Matrix4* out, float x0, float x1, float y0, float y1,
                                          float, float)
{
    // The projection is identity here, so this view matrix alone maps to clip space. The last two
    // parameters are not read.
    setIdentity(&projectionMatrix);
    // With x0 = 0, x1 = 1 and width 800, x maps to 2x/800 − 1, so pixel 400 lands at 0. For y, row
    // 0 maps to +1, so rows count downward.
    const float xScale = (x1 - x0) * 2.0f / viewportWidth;
    const float yScale = -(y1 - y0) * 2.0f / viewportHeight;
    *out = {};
    out->m[0] = xScale;
    out->m[3] = -xScale * x0 - 1.0f;
    out->m[5] = yScale;
    out->m[7] = -yScale * y0 + 1.0f;
    out->m[15] = 1.0f;
    viewMatrix = *out;
    billboardRight = {1.0f, 0.0f, 0.0f};
    billboardUp = {0.0f, 1.0f, 0.0f};
    billboardForward = {0.0f, 0.0f, 0.0f};
    vec3Add(&billboardRightPlusUp, &billboardRight, &billboardUp);
    vec3Sub(&billboardRightMinusUp, &billboardRight, &billboardUp);
    return *out;
}

void RasterizerBase::updateBillboardAxes()
{
    Matrix4 viewWorld;
    // View × world, so billboards follow both the camera and the current world transform. Its rows
    // are right, up and forward.
    matrixMultiply(&viewWorld, &viewMatrix, &worldMatrix);
    billboardRight = rowOf(viewWorld, 0);
    billboardUp = rowOf(viewWorld, 1);
    billboardForward = rowOf(viewWorld, 2);
    vec3Add(&billboardRightPlusUp, &billboardRight, &billboardUp);
    vec3Sub(&billboardRightMinusUp, &billboardRight, &billboardUp);
}

void RasterizerBase::viewportSize(float* width, float* height)
{
    RECT area = {};
    // In full screen the whole window rectangle is measured; otherwise only the client area is.
    if (fullScreen) {
        GetWindowRect(window, &area);
    } else {
        GetClientRect(window, &area);
    }
    *width = static_cast<float>(area.right - area.left);
    *height = static_cast<float>(area.bottom - area.top);
}
