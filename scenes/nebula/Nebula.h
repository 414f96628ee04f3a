#pragma once
#include "EffectNode.h"
#include "Image.h"
#include "NebulaFace.h"
#include "Vertex.h"

#include <memory>

class RasterizerBase;

// The sky of both scenes: a cube of cloud textures seen from its centre, with a field of stars
// on the sphere behind it. The clouds are made at the initial detail while the nebula is built
// and refined to the final detail a budget of texels per frame; the budget follows the frame
// rate. Settings come from the Nebula, Global and Display groups of ApplicationObject::current.
class Nebula
{
  public:
    static constexpr int faceCount = 6;
    static constexpr int nodesPerFace = 1 + 4 + 16 + 64;
    static constexpr int nodeCount = faceCount * nodesPerFace;
    static constexpr int leafCount = 384;
    static constexpr int initialTextureBase = 8192;
    static constexpr int finalTextureBase = 16384;
    static constexpr int starTexture = 203;
    static constexpr float cubeHalfSize = 2500.0f;
    static constexpr float minBudget = 64.0f;
    static constexpr float maxBudget = 4096.0f;

    explicit Nebula(RasterizerBase* rasterizer);
    ~Nebula();
    Nebula(const Nebula&) = delete;
    Nebula& operator=(const Nebula&) = delete;

    // A camera on the unit sphere orbiting the centre with scene time: the sky turns around
    // the viewer.
    void orbitCamera();
    // Clouds, star sprites and star points under the current camera, then one refinement step.
    void drawNebula();
    // The initial pass once; then one budgeted step towards the final detail per call.
    void refineNebula();

    int initialSide() const { return initialTextureSide; }
    int finalSide() const { return finalTextureSide; }
    bool initialDone() const { return initialPassDone; }
    bool finalDone() const { return finalPassDone; }
    float budget() const { return texelBudget; }
    float progress() const { return refineProgress; }
    const NebulaFace& face(int index) const { return *roots[index]; }
    const NebulaFace& leaf(int index) const { return *leaves[index]; }
    // Every star of this nebula, newest first.
    const EffectNode* starList() const { return stars; }

  private:
    enum class StarPass
    {
        sprites,
        points
    };

    struct Cursor
    {
        int leaf = 0;
        int texelsDone = 0;
    };

    NebulaFace* newNode(int depth, NebulaFace* parent, const CornerRef* corners);
    void buildFace(NebulaFace* node);
    void registerLeaves(NebulaFace* node);
    void makeLeafStars(NebulaFace* leaf);
    NebulaStar* makeStar(const Vec3& position);

    static void cloudTexel(const NebulaFace* leaf, unsigned char* pixels, int side, int texel);
    bool refineClouds(int budget, int side);
    void finishLeaf(NebulaFace* leaf, int side, const unsigned char* pixels);
    void finishPass(int side);
    void adjustBudget();
    void drawProgress();

    void cullFace(NebulaFace* root, bool skyPoints);
    void drawClouds(const NebulaFace* node);
    void drawStars(const NebulaFace* node, StarPass pass, int count);
    int starsPerLeaf() const;

    RasterizerBase* rasterizer;
    NebulaFace nodes[nodeCount];
    int nodesUsed = 0;
    NebulaFace* roots[faceCount] = {};
    NebulaFace* leaves[leafCount] = {};
    int leavesUsed = 0;
    EffectNode* stars = nullptr; // every star of this nebula, deleted with it

    float cloudBrightness;
    int starDensity;
    int initialTextureSide;
    int finalTextureSide;
    Cursor cursor;
    std::unique_ptr<Image> workImage; // only during a pass
    bool initialPassDone = false;
    bool finalPassDone = false;
    float texelBudget = 128.0f;
    float refineProgress = 0.0f;
    Vertex quadTemplates[4] = {};
};
