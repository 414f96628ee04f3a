#pragma once
#include "SceneRandom.h"
#include "Vec3.h"

#include <cmath>

// The few vector operations the element code uses, by value so the formulas read as written.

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

inline Vec3& operator+=(Vec3& a, const Vec3& b)
{
    a = a + b;
    return a;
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

// Below this length a direction is taken as undefined.
constexpr float shortestLength = 0.00001f;

// Returns the length; a vector shorter than shortestLength is left as it is and gives 0.
inline float normalise(Vec3& v)
{
    float l = length(v);
    if (l < shortestLength)
        return 0.0f;
    v = v * (1.0f / l);
    return l;
}

// Three signed unit randoms drawn x, y, z in that order, times the scale.
inline Vec3 randomOffset(float scale)
{
    float x = signedUnitRandom() * scale;
    float y = signedUnitRandom() * scale;
    float z = signedUnitRandom() * scale;
    return {x, y, z};
}
