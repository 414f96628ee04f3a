#pragma once
#include "Colour.h"
#include "Vec3.h"

// Passed to the rasterizer by pointer and never kept. Colours are premultiplied by alpha.
struct Vertex
{
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

void initVertex(Vertex* vertex);
void vertexFromColour(Vertex* vertex, const Vec3* position, const Colour* c);
void premultipliedVertex(Vertex* vertex, const Vertex* source);
void setTexCoords(Vertex* vertex, const float* uv);
