#include "GradientNoise.h"
#include "NebulaColour.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>

namespace {
constexpr int lattice = 1000000;

class Noise : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetNoiseTables();
        resetNebulaColour();
    }
    void TearDown() override
    {
        setRandomSource(nullptr);
        resetNoiseTables();
        resetNebulaColour();
    }
};

int permuted(int index)
{
    return noiseTables.permutation[index & 4095];
}

// The gradient index of the lattice corner (i, j, k), hashed as the noise does.
int gradientIndex(int i, int j, int k)
{
    return permuted(k ^ permuted(j ^ permuted(i))) & 0xFF;
}

struct LatticePoint
{
    int x, y, z;
};

constexpr LatticePoint latticePoints[] = {
    {0, 0, 0},    {1, 0, 0},  {0, 1, 0},     {0, 0, 1},    {3, -7, 12},
    {-1, -1, -1}, {40, 2, 9}, {-300, 17, 5}, {4095, 1, 2}, {4096, 4097, 8191}};
} // namespace

TEST_F(Noise, PermutationHoldsEveryIndexOnceAndGradientsFollowTheShuffle)
{
    seedRandom(12345);
    seedNoise();
    std::set<int> seen(noiseTables.permutation, noiseTables.permutation + 4096);
    EXPECT_EQ(seen.size(), 4096u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 4095);

    // The gradients are the 267 numbers after the 4096 of the shuffle.
    seedRandom(12345);
    for (int i = 0; i < 4096; ++i)
        sceneRand();
    for (int i = 0; i < NoiseTables::gradientCount; ++i)
        ASSERT_DOUBLE_EQ(noiseTables.gradients[i], sceneRand() / 32767.0) << "gradient " << i;
}

TEST_F(Noise, SeedingReseedsTheLibraryGeneratorFromTheClock)
{
    // Two seedings within one second of the clock draw the same tables; a second that turns
    // over between them is tried again.
    setRandomSource(nullptr);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::time_t before = std::time(nullptr);
        seedNoise();
        NoiseTables first = noiseTables;
        seedNoise();
        if (std::time(nullptr) != before)
            continue;
        EXPECT_TRUE(
            std::equal(first.permutation, first.permutation + 4096, noiseTables.permutation));
        EXPECT_TRUE(std::equal(first.gradients, first.gradients + NoiseTables::gradientCount,
                               noiseTables.gradients));
        return;
    }
    FAIL() << "the clock turned over a second during every attempt";
}

TEST_F(Noise, ShuffleSwapsEachPositionWithTheDrawnOne)
{
    // Every draw picks position 0: each value in turn passes through the front.
    scriptRandom({0});
    seedNoise();
    EXPECT_EQ(noiseTables.permutation[0], 4095);
    for (int p = 1; p < 4096; ++p)
        ASSERT_EQ(noiseTables.permutation[p], p - 1) << "position " << p;
}

TEST_F(Noise, AtLatticePointsNoiseIsTheCornerGradientTerm)
{
    seedRandom(777);
    seedNoise();
    for (const LatticePoint& p : latticePoints) {
        int c = gradientIndex(p.x + lattice, p.y + lattice, p.z + lattice);
        EXPECT_NEAR(gradientNoise(p.x, p.y, p.z), noiseTables.gradients[c] * 0.5, 1e-6)
            << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(Noise, BlendsTheCornerTermsLinearlyBetweenLatticePoints)
{
    seedRandom(99);
    seedNoise();
    const double* g = noiseTables.gradients;
    int c0 = gradientIndex(lattice + 2, lattice + 5, lattice + 1);
    int c1 = gradientIndex(lattice + 3, lattice + 5, lattice + 1);
    double left = g[c0] * 0.5 + g[c0 + 1] * 0.25;
    double right = g[c1] * 0.5 + g[c1 + 1] * (0.25 - 1.0);
    EXPECT_NEAR(gradientNoise(2.25, 5.0, 1.0), 0.75 * left + 0.25 * right, 1e-6);
}

TEST_F(Noise, EqualGradientsGiveAFlatNoise)
{
    // With one gradient value everywhere the slope terms cancel in the blend.
    scriptRandom({16000});
    seedNoise();
    double expected = 16000 / 32767.0 * 0.5;
    const double points[][3] = {{0.3, 0.7, 0.1}, {-5.5, 2.25, 9.9}, {123.4, -0.01, 7.0}};
    for (const auto& p : points)
        EXPECT_NEAR(gradientNoise(p[0], p[1], p[2]), expected, 1e-6);
    EXPECT_NEAR(octaveNoise(0.3, 0.7, 0.1), expected * (2.0 - std::pow(0.5, 9)), 1e-6);
}

TEST_F(Noise, SeededTablesGiveTheWorkedNoiseSamples)
{
    // Worked out apart from this code, from the definition, for the fixed-seed sequence of seed
    // 777: its first 4096
    // draws shuffle the permutation, the next 267 are the gradients.
    seedRandom(777);
    seedNoise();
    const unsigned short front[] = {3260, 1444, 1582, 1391, 3311, 500};
    const unsigned short back[] = {412, 87, 2952, 3251, 710, 4027};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(noiseTables.permutation[i], front[i]) << i;
        EXPECT_EQ(noiseTables.permutation[4090 + i], back[i]) << 4090 + i;
    }
    EXPECT_NEAR(noiseTables.gradients[0], 0.373363445, 1e-9);
    EXPECT_NEAR(noiseTables.gradients[2], 0.981048006, 1e-9);
    EXPECT_NEAR(noiseTables.gradients[266], 0.166692099, 1e-9);

    struct NoiseSample
    {
        double x, y, z;
        float noise;
    };
    const NoiseSample samples[] = {{0.3, 0.7, 0.1, 0.072033629f},
                                   {-5.5, 2.25, 9.9, 0.329708904f},
                                   {123.4, -0.01, 7.0, 0.303127348f},
                                   {0.0, 0.0, 0.0, 0.045686208f}};
    for (const NoiseSample& n : samples)
        EXPECT_NEAR(gradientNoise(n.x, n.y, n.z), n.noise, 1e-6)
            << n.x << ", " << n.y << ", " << n.z;
    EXPECT_NEAR(octaveNoise(0.3, 0.7, 0.1), 0.341456836, 1e-6);
}

TEST_F(Noise, NebulaColourGivesTheWorkedSamples)
{
    // Worked out apart from this code for seed 777; the draw after the tables is the hue
    // offset, 0.1176183.
    struct ColourSample
    {
        Vec3 p;
        Vec3 hsv;
    };
    const ColourSample samples[] = {
        {{-1.25f, 1.25f, 0.75f}, {0.4205216f, 0.4734706f, 0.1686833f}},  // clouds cut by a lane
        {{-1.25f, -0.25f, 1.25f}, {0.4582402f, 0.4574440f, 0.0636017f}}, // deeper in a lane
        {{-1.25f, -0.5f, 1.25f}, {0.3049850f, 0.3031905f, 0.5370576f}},  // clouds, no lane
        {{-1.25f, -1.25f, -0.75f}, {0.5138143f, 0.4975085f, 0.0f}},      // no clouds
    };
    seedRandom(777);
    seedNoise();
    for (const ColourSample& c : samples) {
        Vec3 hsv = nebulaColour(&c.p);
        EXPECT_NEAR(hsv.x, c.hsv.x, 2e-5) << c.p.x << ", " << c.p.y << ", " << c.p.z;
        EXPECT_NEAR(hsv.y, c.hsv.y, 2e-5) << c.p.x << ", " << c.p.y << ", " << c.p.z;
        EXPECT_NEAR(hsv.z, c.hsv.z, 2e-5) << c.p.x << ", " << c.p.y << ", " << c.p.z;
    }
}

TEST_F(Noise, HueOffsetIsDrawnOnceAndKept)
{
    scriptRandom({0});
    seedNoise();
    Vec3 p = {0.4f, -1.1f, 0.9f};
    Vec3 before = nebulaColour(&p);
    scriptRandom({30000});
    Vec3 after = nebulaColour(&p);
    EXPECT_FLOAT_EQ(after.x, before.x);

    resetNebulaColour();
    Vec3 redrawn = nebulaColour(&p);
    EXPECT_NEAR(redrawn.x - before.x, 30000 / 32767.0, 1e-5);
}
