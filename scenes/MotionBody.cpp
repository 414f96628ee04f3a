/*
 * A point body that steps by the scaled frame time and caps its speed.
 */
#include "MotionBody.h"

#include "FrameTimer.h"

#include <cmath>

MotionBody::~MotionBody()
{
    delete attachment;
}

void MotionBody::integrate()
{
    float dt = frameTimer.frameDelta;
    position.x += velocity.x * dt;
    position.y += velocity.y * dt;
    position.z += velocity.z * dt;
    velocity.x += acceleration.x * dt;
    velocity.y += acceleration.y * dt;
    velocity.z += acceleration.z * dt;
    float speed = std::sqrt(lengthSquared(&velocity));
    // Velocity (3, 4, 0) with maxSpeed 2 has speed 5 and is scaled by 0.4.
    if (speed > maxSpeed)
        vec3Scale(&velocity, maxSpeed / speed);
}

void MotionBody::steer()
{
    acceleration = {0, 0, 0};
}
