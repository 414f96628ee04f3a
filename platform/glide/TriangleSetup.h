#pragma once
#include "CoreVertex.h"

#include <cstdint>

// A value over a primitive: base + dx * x + dy * y at the centre of pixel (x, y).
struct AttributePlane
{
    float base[4];
    float dx[4];
    float dy[4];
};

// Colour r, g, b, a (0..255) and texture s, t (texture units, 256 across). With perspective the
// texture plane holds sow, tow and oow, divided at every pixel; without, s and t themselves.
struct AttributePlanes
{
    AttributePlane colour;
    AttributePlane texture;
    bool perspective;
};

// One sloped edge on the grid. On row y, with K = rowValue0 + y * rowStep, the pixels inside it
// are x >= -floor(K / divisor) for a left edge and x <= floor(K / divisor) for a right one.
// rowStep = wholeStep * divisor + partStep, 0 <= partStep < divisor, so a walk down the rows
// needs no division.
struct GridEdge
{
    std::int64_t rowValue0;
    std::int32_t divisor;
    std::int32_t wholeStep;
    std::int32_t partStep;
    bool left;

    std::int64_t rowStep() const { return std::int64_t{wholeStep} * divisor + partStep; }
};

// A triangle set up once for all the rows it covers: the pixels whose centres it covers by the
// top-left rule, evaluated exactly on the grid, and its attribute planes.
struct TriangleSetup
{
    GridEdge edges[3];
    int edgeCount;
    // Rows and columns that may be covered, already inside the clip rectangle.
    ClipRect bounds;
    AttributePlanes planes;
};

// A vertex and the grid point it snapped to.
struct GridVertex
{
    const CoreVertex* vertex;
    GridPoint at;
};

// The planes of a triangle with area on the grid, solved on its vertices in the order that turns
// clockwise on the screen.
void setUpPlanes(const GridVertex& a, const GridVertex& b, const GridVertex& c,
                 AttributePlanes* out);

// False when nothing of the triangle can be drawn: no area on the grid or outside the clip
// rectangle. Either winding is drawn.
bool setUpTriangle(const GridVertex& a, const GridVertex& b, const GridVertex& c,
                   const ClipRect& clip, TriangleSetup* out);
