#pragma once
#include "CornerPool.h"

class NebulaStar;

// One node of a sky face's quadtree: a patch of the cube face and of the sky sphere behind it.
// Leaves (depth 3) carry a cloud texture and up to 32 stars.
struct NebulaFace
{
    static constexpr int leafDepth = 3;
    static constexpr int maxStars = 32;

    int depth = 0;
    int name = 0;       // selection name: the node's index in its nebula's node table
    int leafIndex = -1; // 0..383 for leaves
    bool visible = false;
    bool hasClouds = true; // false once the leaf's texture came out entirely black
    NebulaFace* children[4] = {};
    NebulaFace* parent = nullptr;
    CornerRef corners[4] = {};
    NebulaStar* stars[maxStars] = {}; // in order, up to the first null
};
