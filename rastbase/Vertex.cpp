/*
 * Fills Vertex records. initVertex resets only the colour, to black with alpha colourGain, and
 * leaves position and texture coordinates untouched. vertexFromColour multiplies the colour by
 * alpha and stores alpha 1, so (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 1).
 */
#include "Vertex.h"

void initVertex(Vertex* vertex)
{
    vertex->r = 0.0f;
    vertex->g = 0.0f;
    vertex->b = 0.0f;
    vertex->a = colourGain;
}

void vertexFromColour(Vertex* vertex, const Vec3* position, const Colour* c)
{
    vertex->x = position->x;
    vertex->y = position->y;
    vertex->z = position->z;
    vertex->r = c->r * c->a;
    vertex->g = c->g * c->a;
    vertex->b = c->b * c->a;
    vertex->a = 1.0f;
}

void premultipliedVertex(Vertex* vertex, const Vertex* source)
{
    const Vec3 position = {source->x, source->y, source->z};
    const Colour colour = {source->r, source->g, source->b, source->a};
    vertexFromColour(vertex, &position, &colour);
}

void setTexCoords(Vertex* vertex, const float* uv)
{
    vertex->u = uv[0];
    vertex->v = uv[1];
}
