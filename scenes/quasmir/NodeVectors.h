#pragma once
#include "ElementVectors.h"

// The vector steps of the star field's nodes beyond those the elements share.

// The unit vector of v and its length; a vector too short to have a direction comes back
// unchanged with length 0.
struct Direction
{
    Vec3 unit;
    float length;
};

inline Direction directionOf(const Vec3& v)
{
    Vec3 unit = v;
    float l = normalise(unit);
    return {unit, l};
}

// v scaled to the given length; a vector without a direction is left where it is.
inline Vec3 withLength(const Vec3& v, float newLength)
{
    float l = length(v);
    return l < shortestLength ? v : v * (newLength / l);
}

// The unit way round the vertical axis at p; unscaled on the axis itself.
inline Vec3 aroundVerticalAxis(const Vec3& p)
{
    Vec3 t = {-p.z, 0.0f, p.x};
    float h = std::sqrt(p.x * p.x + p.z * p.z);
    return h < shortestLength ? t : t * (1.0f / h);
}
