/*
 * Checks the nebula that the fixture's build() makes: six root faces on the corners of a cube of
 * ±2500, each corner also pushed out to a sphere of radius 2500, each face split three times into
 * four children for 384 leaves of depth 3. Helpers scale the cube corners, walk parent links and
 * count a leaf's filled star slots. The star tests script the random source, through the fixture's
 * scriptRandom or the local draw sequence, so the noise comes out flat and every later draw is
 * known, then compare the stars build() placed with worked values. The last test builds a second
 * Nebula in one process and checks its state starts fresh while the first keeps its progress.
 */
#include "NearlyEqual.h"
#include "NebulaFixture.h"
#include "NebulaStar.h"

#include <cmath>
#include <set>

namespace {
// Corners of the unit cube in the order faceCorners indexes them; the tests scale them by 2500,
// and faceCorners gives, per face, the four corners in the order the face must store them.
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

// Counts filled slots from the front and stops at the first null or at maxStars, so it relies on a
// leaf's stars filling its slots without gaps.
int starsIn(const NebulaFace& leaf)
{
    int count = 0;
    while (count < NebulaFace::maxStars && leaf.stars[count])
        ++count;
    return count;
}

// The draws of the noise tables (a shuffle of zeros and one gradient value for all), then the
// given draws, then zeros.
struct DrawSequence
{
    std::vector<int> values;
    std::size_t next = 0;
};

// Global so that sequencedDraw, a free function with no state of its own, can be handed to
// setRandomSource and still walk through the script.
DrawSequence drawSequence;

// Once the script runs out every further draw is 0, so a build that draws more than the test
// scripted sees zeros rather than failing.
int sequencedDraw()
{
    return drawSequence.next < drawSequence.values.size() ? drawSequence.values[drawSequence.next++]
                                                          : 0;
}

// The zeros fill the permutationSize draws of the table shuffle and the repeated gradient fills
// all gradientCount draws, so the noise is the same everywhere and the test's own draws line up
// with the first star draws.
void scriptFlatNoiseThen(int gradient, const std::vector<int>& draws)
{
    std::vector<int> values(NoiseTables::permutationSize, 0);
    values.insert(values.end(), NoiseTables::gradientCount, gradient);
    values.insert(values.end(), draws.begin(), draws.end());
    drawSequence = {values, 0};
    setRandomSource(sequencedDraw);
}

class NebulaBuild : public NebulaFixture
{
};

// gradient is the flat-noise value scripted for every table entry, stars the count each sampled
// leaf must hold, brightFirst whether slot 0 holds the bright star.
struct StarThresholdCase
{
    int gradient;
    int stars;
    bool brightFirst;
};

class NebulaStarThresholds : public NebulaFixture,
                             public testing::WithParamInterface<StarThresholdCase>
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
            // The sky point lies on the same ray as the cube corner at length 2500: (2500, 2500,
            // 2500) / √3 is about 1443.4 per axis.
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
    // The mean of two opposite edge midpoints is the mean of all four corners, the centre of the
    // parent.
    Vec3 centre = mean(m01, m23);
    // Child 0 keeps parent corner 0, child 1 corner 1, child 2 corner 3 and child 3 corner 2, and
    // each child lists its corners in the parent's winding.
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
            // Midpoints of cube corners are not on the sphere, yet every child's sky corner is, so
            // sky points are made by rescaling to 2500 and not by averaging sky points.
            EXPECT_NEAR(length(*child->corners[i].sky), 2500.0f, 1e-2f);
        }
    }
    // Neighbouring patches hold the very same corner objects.
    EXPECT_EQ(root.children[0]->corners[1].cube, root.children[1]->corners[0].cube);
    EXPECT_EQ(root.children[0]->corners[2].sky, root.children[3]->corners[0].sky);
    // Face 2's corner 0 and face 0's corner 1 are both cube corner 1 (faceCorners[2][0] and
    // faceCorners[0][1]), so sharing holds across faces too.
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
        // Each face has 4 × 4 × 4 = 64 leaves and they come face by face, so leaf 130 must hang
        // under face 2.
        EXPECT_EQ(rootOf(&leaf), &sky.face(i / 64)) << "leaf " << i;
        distinct.insert(&leaf);
    }
    EXPECT_EQ(distinct.size(), 384u);
    // The first leaf is the first quarter's first quarter's first quarter.
    EXPECT_EQ(&sky.leaf(0), sky.face(0).children[0]->children[0]->children[0]);
    EXPECT_EQ(&sky.leaf(1), sky.face(0).children[0]->children[0]->children[1]);
    // Leaves are numbered depth first: a depth-2 node's four children take four consecutive
    // indices, so leaf 4 is the first child of the second depth-2 node.
    EXPECT_EQ(&sky.leaf(4), sky.face(0).children[0]->children[1]->children[0]);
}

TEST_F(NebulaBuild, SelectionNamesAreNodeIndices)
{
    Nebula& sky = build();
    std::set<int> names;
    for (int f = 0; f < 6; ++f) {
        // Each root takes the first name of its own block of nodesPerFace names, so names from
        // different faces cannot collide.
        EXPECT_EQ(sky.face(f).name, f * Nebula::nodesPerFace);
        names.insert(sky.face(f).name);
    }
    for (int i = 0; i < Nebula::leafCount; ++i) {
        EXPECT_GE(sky.leaf(i).name, 0);
        EXPECT_LT(sky.leaf(i).name, Nebula::nodeCount);
        names.insert(sky.leaf(i).name);
    }
    // 390 distinct names mean no leaf shares a name with a root or with another leaf.
    EXPECT_EQ(names.size(), 6u + 384u);
}

TEST_F(NebulaBuild, DensityAbove32FillsEveryLeafWithExactly32Stars)
{
    scriptRandom({blackEverywhere});
    // 100 is above the 32 star slots a leaf has; the count must be held at 32 rather than spill
    // past the array.
    app.nebula->starDensity = 100;
    Nebula& sky = build();
    for (int i = 0; i < Nebula::leafCount; ++i)
        ASSERT_EQ(starsIn(sky.leaf(i)), 32) << "leaf " << i;
}

TEST_F(NebulaBuild, DensityBelowOneMakesNoStars)
{
    app.nebula->starDensity = 0;
    Nebula& sky = build();
    // With density 0 no star is made at all, so the star list stays null and leaf slots stay
    // empty.
    EXPECT_EQ(sky.starList(), nullptr);
    EXPECT_EQ(starsIn(sky.leaf(0)), 0);
}

TEST_F(NebulaBuild, BrightLeafMakesOneBrightStarFirstAndNoOrphans)
{
    // Lit everywhere: slot 0 is bright, slots 1 and 2 ordinary, the crowded rest empty.
    scriptRandom({litEverywhere});
    // Every star's intensity is taken from this gain, as the check of 0.6 below shows.
    colourGain = 0.6f;
    Nebula& sky = build();
    int listed = 0;
    for (const EffectNode* node = sky.starList(); node; node = node->next)
        ++listed;
    // Walking the linked star list finds 3 × 384 = 1152 stars, the same as the leaves hold, so
    // each made star is both in a leaf and in the list.
    EXPECT_EQ(listed, 3 * 384);
    // Steps of 97 check leaves 0, 97, 194 and 291, which lie on faces 0, 1, 3 and 4.
    for (int i = 0; i < Nebula::leafCount; i += 97) {
        const NebulaFace& leaf = sky.leaf(i);
        ASSERT_EQ(starsIn(leaf), 3) << "leaf " << i;
        const NebulaStar* bright = leaf.stars[0];
        // The bright star lies at 2250, inside the 2500 sphere the ordinary stars sit on.
        EXPECT_NEAR(length(bright->position), 2250.0f, 0.05f);
        EXPECT_FLOAT_EQ(bright->size, 6.0f);
        // The bright colour is scaled so its largest channel is exactly 1.
        EXPECT_FLOAT_EQ(std::max({bright->colour.x, bright->colour.y, bright->colour.z}), 1.0f);
        EXPECT_FLOAT_EQ(bright->intensity, 0.6f);
        for (int s = 1; s < 3; ++s) {
            EXPECT_NEAR(length(leaf.stars[s]->position), 2500.0f, 0.05f);
            EXPECT_FLOAT_EQ(leaf.stars[s]->size, 0.1f);
            EXPECT_FLOAT_EQ(leaf.stars[s]->minBrightness, 1.0f);
        }
    }
}

TEST_F(NebulaBuild, LeafStarsTakeTheirPlaceSizeAndColourFromTheDraws)
{
    // Gradient 6459 everywhere: cloud value 0.46, above the bright-star threshold 0.45.
    app.nebula->starDensity = 4;
    colourGain = 0.7f;
    scriptFlatNoiseThen(6459, {// Slot 0, bright: s = 1, t = 0 (corner 1), the hue offset, a
                               // big-star chance and its size, hue 1/3, value 0.625, size 9.
                               32767, 0, 0, 32112, 16384, 10923, 16384, 8192,
                               // Slot 1: s = 0, t = 1 (corner 2), big, size 8.5, hue 0, value 1.
                               0, 32767, 32112, 16384, 0, 32767,
                               // Slot 2: corner 0, chance just below 2 %, hue 2/3, value 0.25.
                               0, 0, 32111, 21845, 0,
                               // Slot 3: past the third star a cloud this bright holds none.
                               0, 0});
    Nebula& sky = build();
    const NebulaFace& leaf = sky.leaf(0);
    // A density of 4 gives three stars here, so the cloud value and not the density settles the
    // count for this leaf.
    ASSERT_EQ(starsIn(leaf), 3);

    // Leaf 0's corners 0, 1 and 2 lie in the directions (-4, -4, -4), (-4, -4, -3) and
    // (-3, -4, -3).
    struct StarCase
    {
        Vec3 position;
        float size;
        Vec3 colour;
    };
    // Each position is its corner's direction scaled to the star's radius: corner 0 at 2500 gives
    // 2500 / √3 = 1443.376 per axis, and corner 1 at the bright radius gives 2250 × (-4, -4, -3) /
    // √41 = (-1405.56, -1405.56, -1054.17).
    const StarCase expected[] = {
        {{-1405.564f, -1405.564f, -1054.173f}, 9.000091f, {0.85f, 1.0f, 0.85f}},
        {{-1286.239f, -1714.986f, -1286.239f}, 8.500168f, {1.0f, 0.85f, 0.85f}},
        {{-1443.376f, -1443.376f, -1443.376f}, 0.1f, {0.2125f, 0.2125f, 0.25f}},
    };
    for (int i = 0; i < 3; ++i) {
        const NebulaStar& star = *leaf.stars[i];
        EXPECT_TRUE(nearVec3(star.position, expected[i].position, 0.01f)) << "star " << i;
        EXPECT_NEAR(star.size, expected[i].size, 1e-4f) << "star " << i;
        EXPECT_TRUE(nearVec3(star.colour, expected[i].colour, 1e-4f)) << "star " << i;
        // Whatever its draws, every star carries the gain as intensity and starts at brightness
        // and minBrightness 1 with no flicker.
        EXPECT_FLOAT_EQ(star.intensity, 0.7f);
        EXPECT_FLOAT_EQ(star.brightness, 1.0f);
        EXPECT_FLOAT_EQ(star.minBrightness, 1.0f);
        EXPECT_FLOAT_EQ(star.flicker, 0.0f);
    }
}

TEST_P(NebulaStarThresholds, CloudValueDecidesTheBrightStarAndHowManyStarsALeafHolds)
{
    const StarThresholdCase& c = GetParam();
    app.nebula->starDensity = 4;
    // No draws are scripted past the tables, so every star draw is 0.
    scriptFlatNoiseThen(c.gradient, {});
    Nebula& sky = build();
    // Steps of 127 check leaves 0, 127, 254 and 381, on faces 0, 1, 3 and 5.
    for (int i = 0; i < Nebula::leafCount; i += 127) {
        const NebulaFace& leaf = sky.leaf(i);
        ASSERT_EQ(starsIn(leaf), c.stars) << "leaf " << i;
        // Every draw after the tables is 0: small stars, and a bright one of size 6.
        EXPECT_FLOAT_EQ(leaf.stars[0]->size, c.brightFirst ? 6.0f : 0.1f) << "leaf " << i;
        EXPECT_NEAR(length(leaf.stars[0]->position), c.brightFirst ? 2250.0f : 2500.0f, 0.05f);
        for (int s = 1; s < c.stars; ++s)
            EXPECT_FLOAT_EQ(leaf.stars[s]->size, 0.1f) << "leaf " << i << " star " << s;
    }
}

// Flat noise of one gradient value gives one cloud value everywhere (worked out apart from this
// code): 0.46, 0.44, 0.26 and 0.24 for these gradients.
INSTANTIATE_TEST_SUITE_P(CloudValues, NebulaStarThresholds,
                         testing::Values(StarThresholdCase{6459, 3, true},
                                         StarThresholdCase{6566, 3, false},
                                         StarThresholdCase{7702, 3, false},
                                         StarThresholdCase{7856, 4, false}));

TEST_F(NebulaBuild, SeededLeavesHoldTheWorkedStars)
{
    // The fixture's seed with 8 stars a leaf: each star's cloud value is read at 1.33 times its
    // direction; the leaves below were worked out apart from this code. A bright star (-1 when
    // none) lies at 2250, the others at 2500.
    struct LeafCase
    {
        int leaf;
        std::vector<float> sizes;
        int bright;
    };
    const LeafCase cases[] = {
        {166, {0.1f, 0.1f, 0.1f, 0.1f}, -1},
        {172, {0.1f, 0.1f, 0.1f, 0.1f, 12.4813f, 0.1f, 0.1f}, -1},
        {355, {0.1f, 0.1f, 12.0207f, 0.1f, 0.1f}, 2},
        {359, {0.1f, 17.9333f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 1},
        {364, {11.278f, 0.1f, 0.1f, 0.1f, 0.1f}, 0},
    };
    // Density 8 is only an upper bound: the cases hold 4, 7, 5, 8 and 5 stars, the cloud value
    // cutting most leaves below it.
    app.nebula->starDensity = 8;
    Nebula& sky = build();
    for (const LeafCase& c : cases) {
        const NebulaFace& leaf = sky.leaf(c.leaf);
        ASSERT_EQ(starsIn(leaf), static_cast<int>(c.sizes.size())) << "leaf " << c.leaf;
        for (size_t s = 0; s < c.sizes.size(); ++s) {
            const NebulaStar& star = *leaf.stars[s];
            EXPECT_NEAR(star.size, c.sizes[s], 1e-3f) << "leaf " << c.leaf << " star " << s;
            // Only the slot named by bright lies at 2250; leaf 172's star 4 has size 12.48 yet
            // lies at 2500, so a large size alone does not make a star the bright one.
            float radius = static_cast<int>(s) == c.bright ? 2250.0f : 2500.0f;
            EXPECT_NEAR(length(star.position), radius, 0.05f) << "leaf " << c.leaf << " star " << s;
        }
    }
}

TEST_F(NebulaBuild, SecondNebulaInOneProcessStartsClean)
{
    Nebula& first = build();
    // Five refinement steps lift the first nebula's progress above 0, so any state shared with the
    // second would show in its progress.
    for (int i = 0; i < 5; ++i)
        first.refineNebula();
    ASSERT_GT(first.progress(), 0.0f);
    // Dropping the first build's calls leaves only the second constructor's calls for callsNamed
    // to find.
    rasterizer.forgetCalls();

    Nebula second(&rasterizer);
    // Construction alone runs the initial pass: it is done, the final pass is not, the budget is
    // back at 128 and progress at 0.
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
    // The second nebula's initial textures take ids in the range 8192 to 8575, the range of 8192
    // plus a leaf index.
    EXPECT_GE(textures.front()->numbers[0], 8192.0f);
    EXPECT_LT(textures.back()->numbers[0], 8192.0f + 384.0f);
    // The first goes on where it was.
    EXPECT_GT(first.progress(), 0.0f);
}
