#pragma once
#include "Vec3.h"

// An orthonormal frame carried along its owner's velocity: forward follows the velocity, and
// up turns with it by the smallest rotation, so the frame never twists about its direction.
struct MotionFrame
{
    explicit MotionFrame(const Vec3* watched) : watched(watched) {}

    const Vec3* watched;
    bool ready = false; // set once a usable direction has been seen
    Vec3 previous = {0.0f, 0.0f, 0.0f};
    Vec3 forward = {0.0f, 0.0f, 1.0f};
    Vec3 up = {0.0f, 1.0f, 0.0f};
    Vec3 side = {1.0f, 0.0f, 0.0f};
};

// Turns the frame with the watched direction; a zero direction leaves it as it is.
void updateMotionFrame(MotionFrame* frame);
void frameAxes(const MotionFrame* frame, Vec3* forward, Vec3* up, Vec3* side);
