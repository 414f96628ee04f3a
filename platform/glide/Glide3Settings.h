#pragma once
#include "CoreVertex.h"

#include <string>

// Offsets of the vertex fields in the caller's records; -1 when not declared.
struct VertexLayout
{
    int xy = -1;
    int z = -1;
    int w = -1;
    int q = -1;
    int rgb = -1;
    int a = -1;
    int st0 = -1;
};

// What only the Glide 3 interface has: coordinate space, viewport, vertex layout and the card
// name it reports.
struct Glide3Settings
{
    // The caller's vertex record as the core takes it. Built with the core, so its arithmetic
    // is the core's.
    CoreVertex coreVertex(const void* record) const;

    bool clipCoordinates = false;
    float viewportX = 0.0f;
    float viewportY = 0.0f;
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    VertexLayout layout;
    // "Voodoo2", or the name in the environment variable MARVANE_GLIDE_HARDWARE.
    std::string hardwareName;
};
