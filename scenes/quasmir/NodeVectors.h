#pragma once
#include "Vec3.h"

#include <cmath>

// The few vector steps the star field's nodes take, by value.
inline Vec3 operator+(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3 operator-(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec3 operator*(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

inline float dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(const Vec3& v)
{
    return std::sqrt(dot(v, v));
}

// Below this length a vector has no usable direction.
constexpr float tinyLength = 0.00001f;

// The unit vector of v and its length; a vector too short to have a direction comes back
// unchanged with length 0.
struct Direction
{
    Vec3 unit;
    float length;
};

inline Direction directionOf(const Vec3& v)
{
    float l = length(v);
    if (l < tinyLength)
        return {v, 0.0f};
    return {v * (1.0f / l), l};
}

// v scaled to the given length; a vector without a direction is left where it is.
inline Vec3 withLength(const Vec3& v, float newLength)
{
    float l = length(v);
    return l < tinyLength ? v : v * (newLength / l);
}

// The unit way round the vertical axis at p; unscaled on the axis itself.
inline Vec3 aroundVerticalAxis(const Vec3& p)
{
    Vec3 t = {-p.z, 0.0f, p.x};
    float h = std::sqrt(p.x * p.x + p.z * p.z);
    return h < tinyLength ? t : t * (1.0f / h);
}
