/*
 * Builds 3-D lattice noise from two global tables. seedNoise shuffles the permutation and fills
 * the gradients. gradientNoise hashes the eight lattice corners around a point through the
 * permutation, evaluates a linear term at each corner and blends the eight terms trilinearly.
 * octaveNoise sums ten such layers. Until seedNoise runs, or after resetNoiseTables, every
 * gradient is zero, so every corner term and every noise value is 0.
 */
#include "GradientNoise.h"

#include "SceneRandom.h"

#include <cstdlib>
#include <ctime>
#include <utility>

NoiseTables noiseTables;

namespace {
// Shifting by a million keeps coordinates positive for inputs above -1e6, so the int casts
// truncate down to the lower lattice point and fx, fy and fz stay in [0, 1).
constexpr double latticeShift = 1000000.0;
// The size is a power of two, so masking with 4095 wraps any non-negative index, including i + 1
// and the XORed rows, into the table.
constexpr int indexMask = NoiseTables::permutationSize - 1;
constexpr int octaveCount = 10;

int permuted(int index)
{
    return noiseTables.permutation[index & indexMask];
}

// One lattice corner's term: its gradient index hashed from the three coordinates.
double cornerTerm(int rowA, int rowB, int j, int k, int di, int dj, int dk, double fx, double fy,
                  double fz)
{
    int row = permuted((j + dj) ^ (di ? rowB : rowA));
    // Masking to 0..255 keeps g[0..3] within gradients[0..258], inside the 267 entries.
    int c = permuted((k + dk) ^ row) & 0xFF;
    const double* g = &noiseTables.gradients[c];
    // g[0] adds a fixed offset; g[1..3] are dotted with the point's offset from this corner, (fx -
    // di, fy - dj, fz - dk).
    return g[0] * 0.5 + g[1] * (fx - di) + g[2] * (fy - dj) + g[3] * (fz - dk);
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}
} // namespace

void seedNoise()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    for (int i = 0; i < NoiseTables::permutationSize; ++i)
        noiseTables.permutation[i] = static_cast<unsigned short>(i);
    for (int p = 0; p < NoiseTables::permutationSize; ++p) {
        // Each position is swapped with a randomly drawn one, so the table stays a permutation of
        // 0..4095.
        int q = sceneRand() % NoiseTables::permutationSize;
        std::swap(noiseTables.permutation[p], noiseTables.permutation[q]);
    }
    for (double& gradient : noiseTables.gradients)
        gradient = sceneRand() / 32767.0;
}

float gradientNoise(double x, double y, double z)
{
    double sx = x + latticeShift;
    double sy = y + latticeShift;
    double sz = z + latticeShift;
    int i = static_cast<int>(sx);
    int j = static_cast<int>(sy);
    int k = static_cast<int>(sz);
    double fx = sx - i;
    double fy = sy - j;
    double fz = sz - k;
    // These are the hashed rows for the x lattice lines i and i + 1; cornerTerm picks b when di is
    // 1.
    int a = permuted(i);
    int b = permuted(i + 1);

    // The blend is plain linear: along x by fx first, then the pairs along y by fy, then along z
    // by fz.
    double x00 = lerp(cornerTerm(a, b, j, k, 0, 0, 0, fx, fy, fz),
                      cornerTerm(a, b, j, k, 1, 0, 0, fx, fy, fz), fx);
    double x10 = lerp(cornerTerm(a, b, j, k, 0, 1, 0, fx, fy, fz),
                      cornerTerm(a, b, j, k, 1, 1, 0, fx, fy, fz), fx);
    double x01 = lerp(cornerTerm(a, b, j, k, 0, 0, 1, fx, fy, fz),
                      cornerTerm(a, b, j, k, 1, 0, 1, fx, fy, fz), fx);
    double x11 = lerp(cornerTerm(a, b, j, k, 0, 1, 1, fx, fy, fz),
                      cornerTerm(a, b, j, k, 1, 1, 1, fx, fy, fz), fx);
    return static_cast<float>(lerp(lerp(x00, x10, fy), lerp(x01, x11, fy), fz));
}

double octaveNoise(double x, double y, double z)
{
    double sum = 0.0;
    double weight = 1.0;
    for (int o = 0; o < octaveCount; ++o) {
        // The layer weights are 1, 0.5, ..., 1/512. They sum to 2 - 1/512 = 1.998, so the total
        // stays within about twice one layer's range.
        sum += gradientNoise(x, y, z) * weight;
        x *= 2.0;
        y *= 2.0;
        z *= 2.0;
        weight *= 0.5;
    }
    return sum;
}

void resetNoiseTables()
{
    noiseTables = NoiseTables{};
}
