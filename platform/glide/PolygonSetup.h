#pragma once
#include "TriangleSetup.h"

// A polygon is filled as one shape on its snapped vertices. A pixel is drawn when the outline
// winds round its centre more often in the sense the polygon turns as given (before snapping)
// than against it: the positive winding rule. A centre exactly on an edge counts as lying a hair
// right of it, and below it on a level edge: the top-left rule of the triangles. So a polygon
// draws each pixel at most once and a triangle exactly the pixels it did as a triangle; and
// where two polygons share an edge, run the other way in each, the edge adds to the winding of
// one what it takes from the other, so they share out the pixels along it whatever loop or fold
// snapping ties in either.
constexpr int maxPolygonVertices = 32;

// A sloped edge walked from its upper end: on each row whose centre line it crosses, its column
// (as a left GridEdge) is the first whose centre lies at or right of it.
struct PolygonEdge
{
    GridEdge line;
    int firstRow;
    int endRow;
    // What a pixel right of the edge gains in winding: +1 where the outline runs up the screen in
    // the polygon's sense, -1 where it runs down.
    int winding;
};

// Colour and texture follow the fan of triangles from the first vertex, each over its own part:
// a pixel takes the plane of fan triangle k when it lies past k of the lines from the first
// vertex through the others, past meaning on the side of the later triangle, a centre on the
// line going where the top-left rule gives it.
struct FanLine
{
    // Sloped: past from the line's column on to the right, or up to it from the left.
    GridEdge line;
    bool sloped;
    bool pastRight;
    // Level: past on the rows firstPastRow <= y < endPastRow.
    int firstPastRow;
    int endPastRow;
};

// What the rasterizer reads of a polygon: fanLineCount + 1 planes.
struct PolygonShape
{
    ClipRect bounds;
    const PolygonEdge* edges;
    int edgeCount;
    const FanLine* fanLines;
    int fanLineCount;
    const AttributePlanes* planes;
};

// A polygon set up once for all the rows it covers.
struct PolygonSetup
{
    // Rows and columns that may be covered, already inside the clip rectangle.
    ClipRect bounds;
    int edgeCount;
    PolygonEdge edges[maxPolygonVertices];
    int fanLineCount;
    FanLine fanLines[maxPolygonVertices - 3];
    AttributePlanes planes[maxPolygonVertices - 2];
};

// True when the fan of triangles from the first vertex, each filled by its own edges, covers
// exactly the pixels of the shape with the same planes: a triangle or a quad none of whose fan
// triangles turns against the polygon as given.
bool fanFillsShape(const GridVertex* vertices, int count);

// 3 to maxPolygonVertices vertices, either winding. False when nothing can be drawn: the
// vertices lie in a line as given or on the grid, or nothing is inside the clip rectangle.
bool setUpPolygon(const GridVertex* vertices, int count, const ClipRect& clip, PolygonSetup* out);
