#pragma once
#include "TriangleSetup.h"

// A line on the grid, one pixel wide: one pixel in each column (or row, when it is steeper than
// 45 degrees) from the pixel of one end to the pixel of the other, the one holding the line's
// position at the column's centre, held to the line's ends.
struct LineSetup
{
    // Ordered so that `from` comes first along the longer axis.
    GridPoint from;
    GridPoint to;
    bool xMajor;
    // r, g, b, a, then the texture values of AttributePlanes at each end.
    float fromValues[7];
    float toValues[7];
    bool perspective;
    // The clip rectangle narrowed to the rows the line crosses.
    ClipRect bounds;
};

// The pixel under a point and its values.
struct PointSetup
{
    int x, y;
    AttributePlanes planes;
};

// False when nothing can be drawn.
bool setUpLine(const CoreVertex& a, const CoreVertex& b, const ClipRect& clip, LineSetup* out);
bool setUpPoint(const CoreVertex& a, const ClipRect& clip, PointSetup* out);

// The planes of one pixel: constant values.
void setConstantPlanes(const float* values, bool perspective, AttributePlanes* out);
