/*
 * Keeps a forward, up and side frame following a watched velocity. The first usable direction
 * seeds the frame with a randomly tilted up. Each later update turns up by the same rotation that
 * took the previous forward to the new one, then rebuilds all three axes as an orthonormal set. A
 * zero direction leaves the frame unchanged, and before the first seed it also leaves the frame
 * unready.
 */
#include "MotionFrame.h"

#include "ElementVectors.h"

#include <cmath>

namespace {
constexpr float tiltRange = 0.1f;
constexpr float largestCosine = 0.999999f;

// First use: forward along the direction, up across it with a small random tilt.
bool initialise(MotionFrame* f)
{
    Vec3 direction = *f->watched;
    // A zero from normalise means there is no direction yet, so the frame stays unready until a
    // later call.
    if (normalise(direction) == 0.0f)
        return false;
    f->forward = direction;
    float upLength;
    do {
        float a = tiltRange * signedUnitRandom();
        float b = tiltRange * signedUnitRandom();
        // A tilt parallel to forward gives a zero cross product, so the loop retries with a new
        // random tilt.
        f->up = cross({a, 1.0f, b}, f->forward);
        upLength = normalise(f->up);
    } while (upLength == 0.0f);
    f->side = cross(f->forward, f->up);
    normalise(f->side);
    f->ready = true;
    return true;
}

// Rodrigues' rotation about a unit axis.
Vec3 rotated(const Vec3& v, const Vec3& axis, float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    return v * c + cross(axis, v) * s + axis * (dot(axis, v) * (1.0f - c));
}

// Rounding can push the dot product of two unit vectors just past 1, where acos would give NaN.
float clamped(float cosine)
{
    if (cosine > largestCosine)
        return largestCosine;
    if (cosine < -largestCosine)
        return -largestCosine;
    return cosine;
}
} // namespace

void updateMotionFrame(MotionFrame* f)
{
    if (!f->ready && !initialise(f))
        return;
    // On the call that seeds the frame, previous equals forward, so the axis is zero and up is not
    // turned.
    f->previous = f->forward;
    Vec3 direction = *f->watched;
    if (normalise(direction) == 0.0f)
        return;
    f->forward = direction;
    Vec3 axis = cross(f->previous, f->forward);
    // A zero axis means either no turn or an exact reversal, and up keeps its direction. For
    // example, forward going from +z to +x gives axis +y and 90 degrees, which leaves up at +y.
    if (normalise(axis) != 0.0f)
        f->up = rotated(f->up, axis, std::acos(clamped(dot(f->previous, f->forward))));
    // Rebuilding side and then up from forward removes the drift that rotation and rounding leave
    // behind.
    f->side = cross(f->forward, f->up);
    normalise(f->side);
    f->up = cross(f->side, f->forward);
    normalise(f->up);
}

void frameAxes(const MotionFrame* f, Vec3* forward, Vec3* up, Vec3* side)
{
    *forward = f->forward;
    *up = f->up;
    *side = f->side;
}
