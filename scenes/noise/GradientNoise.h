#pragma once

// The seeded 3-D gradient noise behind the nebula's clouds: a shuffled permutation of 0..4095 and
// 267 gradient values in 0..1, both drawn from the scene random source.
struct NoiseTables
{
    static constexpr int permutationSize = 4096;
    static constexpr int gradientCount = 267;

    unsigned short permutation[permutationSize];
    double gradients[gradientCount];
};

extern NoiseTables noiseTables;

// Seeds the C library generator from the clock, then shuffles and fills the tables.
void seedNoise();
float gradientNoise(double x, double y, double z);
// Ten octaves: the point doubled and the weight halved after each.
double octaveNoise(double x, double y, double z);

// Zeroes the tables, as at program load.
void resetNoiseTables();
