// Building the nebula: the six faces' quadtrees over the shared corner pool, the leaf table and
// the stars of every leaf.
#include "Nebula.h"

#include "ApplicationObject.h"
#include "GradientNoise.h"
#include "NebulaColour.h"
#include "NebulaStar.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Vec3 cubeCorners[8] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1},
                                 {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},  {1, 1, -1}};
constexpr int faceCorners[Nebula::faceCount][4] = {{0, 1, 2, 3}, {0, 1, 5, 4}, {1, 2, 6, 5},
                                                   {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};
// Details outside 0..3 would give a side of one texel (a division by zero in cloudTexel) or
// textures of unbounded size.
constexpr int minCloudDetail = 0;
constexpr int maxCloudDetail = 3;
constexpr int lowTextureMemory = 3;
constexpr int lowMemoryFinalDetail = 2;
constexpr float starRadius = 2500.0f;
constexpr float brightStarRadius = 2250.0f;
constexpr float starColourScale = 1.33f;
constexpr float smallStarSize = 0.1f;
constexpr float bigStarChance = 0.98f;
constexpr float brightStarValue = 0.45f;
constexpr float crowdedValue = 0.25f;
constexpr int uncrowdedStars = 3;

// Detail d gives a side of 2^(d+3): detail 0 gives 8 texels and detail 3 gives 64.
int sideForDetail(int detail)
{
    return 1 << (std::clamp(detail, minCloudDetail, maxCloudDetail) + 3);
}

Vec3 scaledTo(Vec3 v, float length)
{
    vec3Scale(&v, length / std::sqrt(lengthSquared(&v)));
    return v;
}

Vec3 scaled(Vec3 v, float factor)
{
    vec3Scale(&v, factor);
    return v;
}

// A cube point and its direction on the sky sphere, shared through the corner pool.
CornerRef corner(const Vec3& cube)
{
    Vec3 sky = scaledTo(cube, Nebula::cubeHalfSize);
    return findCorner(&cube, &sky);
}

// Only the cube point is averaged; corner projects its sky point afresh, so that point lies on the
// sphere rather than on the chord.
CornerRef midpoint(const CornerRef& a, const CornerRef& b)
{
    Vec3 sum;
    vec3Add(&sum, a.cube, b.cube);
    return corner(scaled(sum, 0.5f));
}

CornerRef centre(const CornerRef* c)
{
    Vec3 sum = {0, 0, 0};
    for (int i = 0; i < 4; ++i)
        vec3Add(&sum, &sum, c[i].cube);
    return corner(scaled(sum, 0.25f));
}

// Corner 0 plus random steps along the edge to corner 1 and the diagonal to corner 2, made unit
// length unless it lies within 0.00001 of the centre.
Vec3 starDirection(const NebulaFace* leaf)
{
    float s = unitRandom();
    float t = unitRandom();
    const Vec3& c0 = *leaf->corners[0].sky;
    const Vec3& c1 = *leaf->corners[1].sky;
    const Vec3& c2 = *leaf->corners[2].sky;
    Vec3 p = {c0.x + s * (c1.x - c0.x) + t * (c2.x - c0.x),
              c0.y + s * (c1.y - c0.y) + t * (c2.y - c0.y),
              c0.z + s * (c1.z - c0.z) + t * (c2.z - c0.z)};
    float length = std::sqrt(lengthSquared(&p));
    if (length >= 0.00001f)
        vec3Scale(&p, 1.0f / length);
    return p;
}
} // namespace

Nebula::Nebula(RasterizerBase* target) : rasterizer(target)
{
    const NebulaSettings& settings = *ApplicationObject::current->nebula;
    // A nebulaBrightness of 100 gives 0.5 + 0.5 = 1, which becomes the vertex shade of every cloud
    // quad in finishPass.
    cloudBrightness = 0.5f + 0.005f * static_cast<float>(settings.nebulaBrightness);
    seedNoise();
    int finalDetail = settings.finalCloudDetail;
    // With texture memory below 3, the final detail is capped at 2, which is a side of 32 texels.
    if (rasterizer->getTextureMemory() < lowTextureMemory)
        finalDetail = std::min(finalDetail, lowMemoryFinalDetail);
    initialTextureSide = sideForDetail(settings.initialCloudDetail);
    finalTextureSide = sideForDetail(finalDetail);
    // A leaf holds 32 stars.
    starDensity = std::min(settings.starDensity, NebulaFace::maxStars);

    // Each face has 85 nodes over depths 0 to 3, with 64 leaves, so six faces fill the 510-node
    // table and the 384-entry leaf table exactly.
    for (int f = 0; f < faceCount; ++f) {
        CornerRef corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = corner(scaled(cubeCorners[faceCorners[f][i]], cubeHalfSize));
        roots[f] = newNode(0, nullptr, corners);
        buildFace(roots[f]);
        registerLeaves(roots[f]);
    }
    // This first call runs the whole initial pass, so every leaf has a texture before the first
    // frame is drawn.
    refineNebula();
}

Nebula::~Nebula()
{
    if (stars)
        stars->deleteAll(&stars);
}

NebulaFace* Nebula::newNode(int depth, NebulaFace* parent, const CornerRef* corners)
{
    // Nodes are taken from the fixed table in creation order, so cullFace can turn selection hits
    // straight into table entries.
    NebulaFace* node = &nodes[nodesUsed];
    node->name = nodesUsed++;
    node->depth = depth;
    node->parent = parent;
    std::copy(corners, corners + 4, node->corners);
    return node;
}

void Nebula::buildFace(NebulaFace* node)
{
    // Leaves get their stars as soon as the recursion reaches them. registerLeaves later walks the
    // same child order, so leaf indices follow this depth-first order.
    if (node->depth >= NebulaFace::leafDepth) {
        makeLeafStars(node);
        return;
    }
    const CornerRef* c = node->corners;
    CornerRef m01 = midpoint(c[0], c[1]);
    CornerRef m12 = midpoint(c[1], c[2]);
    CornerRef m23 = midpoint(c[2], c[3]);
    CornerRef m30 = midpoint(c[3], c[0]);
    CornerRef mid = centre(c);
    // Quarter i holds the parent's corner i in slot i and the midpoints around it in the same
    // order, so every child keeps the parent's orientation.
    const CornerRef quarters[4][4] = {
        {c[0], m01, mid, m30}, {m01, c[1], m12, mid}, {m30, mid, m23, c[3]}, {mid, m12, c[2], m23}};
    for (int i = 0; i < 4; ++i)
        node->children[i] = newNode(node->depth + 1, node, quarters[i]);
    for (NebulaFace* child : node->children)
        buildFace(child);
}

void Nebula::registerLeaves(NebulaFace* node)
{
    if (node->depth >= NebulaFace::leafDepth) {
        node->leafIndex = leavesUsed;
        leaves[leavesUsed++] = node;
        return;
    }
    for (NebulaFace* child : node->children)
        registerLeaves(child);
}

// One star per slot at most, the bright case decided first, so every star made is in the list.
void Nebula::makeLeafStars(NebulaFace* leaf)
{
    bool hasBright = false;
    int count = 0;
    for (int d = 0; d < starDensity; ++d) {
        Vec3 p = starDirection(leaf);
        Vec3 colourPoint = scaled(p, starColourScale);
        float value = nebulaColour(&colourPoint).z;
        NebulaStar* star = nullptr;
        // A leaf gets at most one bright star, at radius 2250, in front of the others at 2500. Its
        // colour is scaled so the strongest channel reaches 1 (0.5 is doubled); a colour whose
        // strongest channel already exceeds 1 is left unscaled.
        if (value > brightStarValue && !hasBright) {
            star = makeStar(scaled(p, brightStarRadius));
            star->size = 6.0f + static_cast<float>(sceneRand()) * 0.0003662221f;
            float strongest = std::max({star->colour.x, star->colour.y, star->colour.z});
            vec3Scale(&star->colour, 1.0f / std::min(1.0f, strongest));
            hasBright = true;
        } else if (d < uncrowdedStars || value < crowdedValue) {
            star = makeStar(scaled(p, starRadius));
        }
        // count advances only when a star is made, so the leaf's list stays packed up to its first
        // null.
        if (star)
            leaf->stars[count++] = star;
    }
}

NebulaStar* Nebula::makeStar(const Vec3& position)
{
    float size = smallStarSize;
    // A unitRandom above 0.98 makes a big star of size 3 plus a random part, drawn as a sprite;
    // the others are size 0.1 and drawn as points.
    if (unitRandom() > bigStarChance)
        size = 3.0f + static_cast<float>(sceneRand()) * 0.0003357036f;
    Vec3 hsv = {unitRandom(), 0.15f, 0.25f + static_cast<float>(sceneRand()) * 0.000022888882f};
    Vec3 rgb;
    hsvToRgb(&rgb, &hsv);
    return new NebulaStar(&stars, position, size, rgb);
}
