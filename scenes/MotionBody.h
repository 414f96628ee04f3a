#pragma once
#include "Vec3.h"

// The root of every moving thing of both scenes: a point body with a speed limit. It owns its
// attachment (a chase camera riding on a meteor) and deletes it with itself.
class MotionBody
{
  public:
    MotionBody() = default;
    virtual ~MotionBody();
    MotionBody(const MotionBody&) = delete;
    MotionBody& operator=(const MotionBody&) = delete;

    // Moves by the velocity of the frame's start, then accelerates and clamps the speed.
    virtual void integrate();
    virtual void steer();

    Vec3 position = {};
    Vec3 velocity = {};
    Vec3 acceleration = {};
    float maxSpeed = 1e8f;
    MotionBody* attachment = nullptr;
};
