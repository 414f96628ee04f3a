#include "NearlyEqual.h"
#include "NebulaFixture.h"
#include "NebulaStar.h"

#include <cmath>
#include <set>

namespace {
constexpr Vec3 cubeCorners[8] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1},
                                 {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},  {1, 1, -1}};
constexpr int faceCorners[6][4] = {{0, 1, 2, 3}, {0, 1, 5, 4}, {1, 2, 6, 5},
                                   {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};

Vec3 times(Vec3 v, float s)
{
    vec3Scale(&v, s);
    return v;
}

Vec3 mean(const Vec3& a, const Vec3& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

float length(const Vec3& v)
{
    return std::sqrt(lengthSquared(&v));
}

const NebulaFace* rootOf(const NebulaFace* node)
{
    while (node->parent)
        node = node->parent;
    return node;
}

int starsIn(const NebulaFace& leaf)
{
    int count = 0;
    while (count < NebulaFace::maxStars && leaf.stars[count])
        ++count;
    return count;
}

class NebulaBuild : public NebulaFixture
{
};
} // namespace

TEST_F(NebulaBuild, FacesStandOnTheCubeCornersInTheStatedOrder)
{
    Nebula& sky = build();
    for (int f = 0; f < 6; ++f) {
        const NebulaFace& face = sky.face(f);
        EXPECT_EQ(face.depth, 0);
        EXPECT_EQ(face.parent, nullptr);
        for (int i = 0; i < 4; ++i) {
            Vec3 cube = times(cubeCorners[faceCorners[f][i]], 2500.0f);
            EXPECT_TRUE(nearVec3(*face.corners[i].cube, cube)) << "face " << f << " corner " << i;
            EXPECT_TRUE(nearVec3(*face.corners[i].sky, times(cube, 1.0f / std::sqrt(3.0f)), 1e-3f));
        }
    }
}

TEST_F(NebulaBuild, ChildrenSplitTheirParentInTheStatedOrderOverSharedCorners)
{
    Nebula& sky = build();
    const NebulaFace& root = sky.face(2);
    const Vec3 c[4] = {*root.corners[0].cube, *root.corners[1].cube, *root.corners[2].cube,
                       *root.corners[3].cube};
    Vec3 m01 = mean(c[0], c[1]);
    Vec3 m12 = mean(c[1], c[2]);
    Vec3 m23 = mean(c[2], c[3]);
    Vec3 m30 = mean(c[3], c[0]);
    Vec3 centre = mean(m01, m23);
    const Vec3 expected[4][4] = {{c[0], m01, centre, m30},
                                 {m01, c[1], m12, centre},
                                 {m30, centre, m23, c[3]},
                                 {centre, m12, c[2], m23}};
    for (int k = 0; k < 4; ++k) {
        const NebulaFace* child = root.children[k];
        EXPECT_EQ(child->depth, 1);
        EXPECT_EQ(child->parent, &root);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(nearVec3(*child->corners[i].cube, expected[k][i])) << k << ", " << i;
            EXPECT_NEAR(length(*child->corners[i].sky), 2500.0f, 1e-2f);
        }
    }
    // Neighbouring patches hold the very same corner objects.
    EXPECT_EQ(root.children[0]->corners[1].cube, root.children[1]->corners[0].cube);
    EXPECT_EQ(root.children[0]->corners[2].sky, root.children[3]->corners[0].sky);
    EXPECT_EQ(root.corners[0].cube, sky.face(0).corners[1].cube);
}

TEST_F(NebulaBuild, Has384LeavesOfDepthThreeInBuildOrder)
{
    Nebula& sky = build();
    std::set<const NebulaFace*> distinct;
    for (int i = 0; i < Nebula::leafCount; ++i) {
        const NebulaFace& leaf = sky.leaf(i);
        EXPECT_EQ(leaf.leafIndex, i);
        EXPECT_EQ(leaf.depth, 3);
        EXPECT_EQ(leaf.children[0], nullptr);
        EXPECT_EQ(rootOf(&leaf), &sky.face(i / 64)) << "leaf " << i;
        distinct.insert(&leaf);
    }
    EXPECT_EQ(distinct.size(), 384u);
    // The first leaf is the first quarter's first quarter's first quarter.
    EXPECT_EQ(&sky.leaf(0), sky.face(0).children[0]->children[0]->children[0]);
    EXPECT_EQ(&sky.leaf(1), sky.face(0).children[0]->children[0]->children[1]);
    EXPECT_EQ(&sky.leaf(4), sky.face(0).children[0]->children[1]->children[0]);
}

TEST_F(NebulaBuild, SelectionNamesAreNodeIndices)
{
    Nebula& sky = build();
    std::set<int> names;
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(sky.face(f).name, f * Nebula::nodesPerFace);
        names.insert(sky.face(f).name);
    }
    for (int i = 0; i < Nebula::leafCount; ++i) {
        EXPECT_GE(sky.leaf(i).name, 0);
        EXPECT_LT(sky.leaf(i).name, Nebula::nodeCount);
        names.insert(sky.leaf(i).name);
    }
    EXPECT_EQ(names.size(), 6u + 384u);
}

TEST_F(NebulaBuild, DensityAbove32FillsEveryLeafWithExactly32Stars)
{
    scriptRandom({blackEverywhere});
    app.nebula->starDensity = 100;
    Nebula& sky = build();
    for (int i = 0; i < Nebula::leafCount; ++i)
        ASSERT_EQ(starsIn(sky.leaf(i)), 32) << "leaf " << i;
}

TEST_F(NebulaBuild, DensityBelowOneMakesNoStars)
{
    app.nebula->starDensity = 0;
    Nebula& sky = build();
    EXPECT_EQ(sky.starList(), nullptr);
    EXPECT_EQ(starsIn(sky.leaf(0)), 0);
}

TEST_F(NebulaBuild, BrightLeafMakesOneBrightStarFirstAndNoOrphans)
{
    // Lit everywhere: slot 0 is bright, slots 1 and 2 ordinary, the crowded rest empty.
    scriptRandom({litEverywhere});
    colourGain = 0.6f;
    Nebula& sky = build();
    int listed = 0;
    for (const EffectNode* node = sky.starList(); node; node = node->next)
        ++listed;
    EXPECT_EQ(listed, 3 * 384);
    for (int i = 0; i < Nebula::leafCount; i += 97) {
        const NebulaFace& leaf = sky.leaf(i);
        ASSERT_EQ(starsIn(leaf), 3) << "leaf " << i;
        const NebulaStar* bright = leaf.stars[0];
        EXPECT_NEAR(length(bright->position), 2250.0f, 0.05f);
        EXPECT_FLOAT_EQ(bright->size, 6.0f);
        EXPECT_FLOAT_EQ(std::max({bright->colour.x, bright->colour.y, bright->colour.z}), 1.0f);
        EXPECT_FLOAT_EQ(bright->intensity, 0.6f);
        for (int s = 1; s < 3; ++s) {
            EXPECT_NEAR(length(leaf.stars[s]->position), 2500.0f, 0.05f);
            EXPECT_FLOAT_EQ(leaf.stars[s]->size, 0.1f);
            EXPECT_FLOAT_EQ(leaf.stars[s]->minBrightness, 1.0f);
        }
    }
}

TEST_F(NebulaBuild, StarsLieInsideTheirLeafPatch)
{
    Nebula& sky = build();
    const NebulaFace& leaf = sky.leaf(200);
    Vec3 patchCentre = {0, 0, 0};
    for (const CornerRef& c : leaf.corners)
        vec3Add(&patchCentre, &patchCentre, c.sky);
    vec3Scale(&patchCentre, 1.0f / length(patchCentre));
    for (int s = 0; s < starsIn(leaf); ++s) {
        Vec3 direction = times(leaf.stars[s]->position, 1.0f / length(leaf.stars[s]->position));
        float cosine =
            direction.x * patchCentre.x + direction.y * patchCentre.y + direction.z * patchCentre.z;
        // A leaf spans at most about 11 degrees; s and t reach a side past its far corner.
        EXPECT_GT(cosine, std::cos(0.6f)) << "star " << s;
    }
}

TEST_F(NebulaBuild, SecondNebulaInOneProcessStartsClean)
{
    Nebula& first = build();
    for (int i = 0; i < 5; ++i)
        first.refineNebula();
    ASSERT_GT(first.progress(), 0.0f);
    rasterizer.forgetCalls();

    Nebula second(&rasterizer);
    EXPECT_TRUE(second.initialDone());
    EXPECT_FALSE(second.finalDone());
    EXPECT_FLOAT_EQ(second.budget(), 128.0f);
    EXPECT_FLOAT_EQ(second.progress(), 0.0f);
    for (int i = 0; i < Nebula::leafCount; ++i)
        ASSERT_EQ(second.leaf(i).leafIndex, i);
    EXPECT_NE(&second.leaf(0), &first.leaf(0));
    // Its own initial pass made its own initial textures.
    auto textures = callsNamed("createTexture");
    ASSERT_FALSE(textures.empty());
    EXPECT_GE(textures.front()->numbers[0], 8192.0f);
    EXPECT_LT(textures.back()->numbers[0], 8192.0f + 384.0f);
    // The first goes on where it was.
    EXPECT_GT(first.progress(), 0.0f);
}
