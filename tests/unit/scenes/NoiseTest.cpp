#include "GradientNoise.h"
#include "NebulaColour.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST_F(Noise, NebulaColourStaysInItsRanges)
{
    seedRandom(4242);
    seedNoise();
    Vec3 first = {0.0f, 0.0f, 1.5f};
    Vec3 firstColour = nebulaColour(&first);
    // Hue wanders at most 0.4 from the run's offset; the offset is fixed by now.
    double offset = firstColour.x - 0.4 * std::sin(2.5 * octaveNoise(3.0, 14.0, 2.11 * 1.5 + 8.9));
    EXPECT_GE(offset, 0.0);
    EXPECT_LE(offset, 1.0);
    for (int i = 0; i < 200; ++i) {
        float a = 0.031f * i;
        float b = 0.017f * i;
        Vec3 p = {1.5f * std::cos(a) * std::cos(b), 1.5f * std::sin(b), 1.5f * std::sin(a)};
        Vec3 hsv = nebulaColour(&p);
        EXPECT_GE(hsv.x, offset - 0.4 - 1e-5);
        EXPECT_LE(hsv.x, offset + 0.4 + 1e-5);
        EXPECT_GE(hsv.y, 0.0f);
        EXPECT_LE(hsv.y, 0.5f);
        EXPECT_GE(hsv.z, 0.0f);
        EXPECT_LE(hsv.z, 1.0f);
        // No cloud where the first octave sum is unfavourable.
        double t1 = octaveNoise(p.x, p.y, p.z);
        if ((std::cos(4.0 * t1) + 1.0) / 2.0 <= 0.3333) {
            EXPECT_EQ(hsv.z, 0.0f);
        }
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
