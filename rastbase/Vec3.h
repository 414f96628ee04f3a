/*
 * Declares the three-float vector and its pointer-based arithmetic helpers.
 */
#pragma once

struct Vec3
{
    float x, y, z;
};

void vec3Add(Vec3* out, const Vec3* a, const Vec3* b);
void vec3Sub(Vec3* out, const Vec3* a, const Vec3* b);
void vec3Scale(Vec3* v, float s);
float lengthSquared(const Vec3* v);
