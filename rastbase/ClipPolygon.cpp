/*
 * Clips a polygon, given as pointers to float vertices, against the six planes one pass at a time,
 * each pass reading the list the last one wrote. Kept vertices remain the caller's own arrays.
 * Crossings are written into the shared pool, so output pointers may point there.
 */
#include "ClipPolygon.h"

namespace {
// Signed distance to each plane: not negative inside.
using PlaneDistance = float (*)(const float* v);

float leftPlane(const float* v)
{
    return v[0] + v[3];
}
float rightPlane(const float* v)
{
    return v[3] - v[0];
}
float bottomPlane(const float* v)
{
    return v[1] + v[3];
}
float topPlane(const float* v)
{
    return v[3] - v[1];
}
float farPlane(const float* v)
{
    return v[3] - v[2];
}
float nearPlane(const float* v)
{
    return v[2];
}

constexpr PlaneDistance kPlanes[clipPlaneCount] = {leftPlane, rightPlane, bottomPlane,
                                                   topPlane,  farPlane,   nearPlane};

float* intersection(const float* p, const float* q, float dp, float dq, int components)
{
    // A full pool gives null, and append skips it, so that crossing is missing from the output.
    if (clipVertexPool.used >= clipVertexPoolSize) {
        return nullptr;
    }
    float* made = clipVertexPool.slots[clipVertexPool.used++];
    // dp and dq always have opposite signs here, so the divisor is never zero. Example: dp 2 and
    // dq -2 give t 0.5, the midpoint.
    const float t = dp / (dp - dq);
    for (int c = 0; c < components; ++c) {
        made[c] = p[c] + t * (q[c] - p[c]);
    }
    return made;
}

void append(float** list, int* count, float* vertex)
{
    if (vertex && *count < clipMaxVertices) {
        list[(*count)++] = vertex;
    }
}

int clipAgainst(PlaneDistance distance, int components, float* const* in, int inCount, float** out)
{
    int outCount = 0;
    for (int i = 0; i < inCount; ++i) {
        float* p = in[i];
        float* q = in[(i + 1) % inCount];
        const float dp = distance(p);
        const float dq = distance(q);
        // An inside start is kept, and leaving the plane adds the crossing. Entering adds only the
        // crossing, because q itself is kept as the next edge's start. A distance of exactly 0
        // counts as inside.
        if (dp >= 0.0f) {
            append(out, &outCount, p);
            if (dq < 0.0f) {
                append(out, &outCount, intersection(p, q, dp, dq, components));
            }
        } else if (dq > 0.0f) {
            append(out, &outCount, intersection(p, q, dp, dq, components));
        }
    }
    return outCount;
}
} // namespace

void clipPolygon(int components, int vertexCount, float* const* input, int* outputCount,
                 float** output)
{
    clipVertexPool.used = 0;
    *outputCount = 0;
    // A rejected call has still rewound the pool and reports 0.
    if (components < 4 || components > clipMaxComponents || vertexCount > clipMaxVertices) {
        return;
    }
    // The passes alternate between the scratch list and the caller's list, so the sixth
    // (an even number of passes) ends in the caller's.
    float* const* source = input;
    int count = vertexCount;
    for (int plane = 0; plane < clipPlaneCount && count > 0; ++plane) {
        float** target = plane % 2 == 0 ? clipScratchList : output;
        count = clipAgainst(kPlanes[plane], components, source, count, target);
        source = target;
    }
    *outputCount = count;
}
