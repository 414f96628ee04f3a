#pragma once
#include "CoreVertex.h"

#include <cstdint>

// The triangles a polygon on the grid is drawn as. A convex polygon is a fan from its first
// vertex; but snapping can carry a vertex that lies nearly in line with its neighbours across
// the line between them, and a fan triangle then turns against the polygon and would be drawn
// over its neighbour. The fan then starts at a vertex from which every triangle turns with the
// polygon, so it covers exactly the polygon on the grid; where there is none, triangles turning
// against the polygon are left out. A polygon without area on the grid gives no triangles.
class PolygonFan
{
  public:
    static constexpr int maxVertices = 32;

    // At most maxVertices points; they must outlive the fan.
    PolygonFan(const GridPoint* points, int count);

    int triangleCount() const { return triangles; }
    // Triangle i as three indices into the polygon's vertices.
    const int* triangle(int i) const { return corners[i]; }

  private:
    bool turnsAgainst(std::int64_t triangleArea) const;
    bool fansCleanlyFrom(int apex) const;
    int vertexAfter(int apex, int steps) const;

    const GridPoint* points;
    int count;
    std::int64_t area = 0;
    int triangles = 0;
    int corners[maxVertices - 2][3];
};
