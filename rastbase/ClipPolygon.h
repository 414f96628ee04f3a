#pragma once

// Sutherland-Hodgman clipping in homogeneous coordinates against x >= -w, x <= w, y >= -w,
// y <= w, z <= w and z >= 0, in that order. A clip vertex is an array of floats whose first
// four are x, y, z, w; every component is interpolated.
constexpr int clipMaxComponents = 12;
constexpr int clipPlaneCount = 6;
// Capacity of every vertex list: the caller's output list must hold this many pointers.
// A convex polygon grows by at most one vertex per plane.
constexpr int clipMaxVertices = 16;
// New vertices of one call: at most two per plane for a convex polygon.
constexpr int clipVertexPoolSize = 2 * clipPlaneCount;

// The vertices the clipper makes; rewound at every call, valid until the next one.
struct ClipVertexPool
{
    float slots[clipVertexPoolSize][clipMaxComponents];
    int used;
};

extern ClipVertexPool clipVertexPool;
extern float* clipScratchList[clipMaxVertices];

// Output count 0 when nothing is left, and for polygons the lists cannot hold (more than
// clipMaxVertices vertices, or components outside 4..clipMaxComponents). A polygon that is
// not convex may need more room than the lists have: the vertices beyond it are dropped,
// never written past the lists or the pool.
void clipPolygon(int components, int vertexCount, float* const* input, int* outputCount,
                 float** output);
