/*
 * Component-wise add, subtract and in-place scale for Vec3, plus squared length. Each result is
 * built before it is assigned, so out may be one of the inputs.
 */
#include "Vec3.h"

void vec3Add(Vec3* out, const Vec3* a, const Vec3* b)
{
    *out = {a->x + b->x, a->y + b->y, a->z + b->z};
}

void vec3Sub(Vec3* out, const Vec3* a, const Vec3* b)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z};
}

void vec3Scale(Vec3* v, float s)
{
    *v = {v->x * s, v->y * s, v->z * s};
}

float lengthSquared(const Vec3* v)
{
    return v->x * v->x + v->y * v->y + v->z * v->z;
}
