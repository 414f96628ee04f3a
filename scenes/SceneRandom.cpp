/*
 * Routes every scene random number through one swappable source and scales it to unit ranges.
 */
#include "SceneRandom.h"

#include <cstdlib>

namespace {
int libraryRand()
{
    return std::rand();
}

RandomSource randomSource = libraryRand;
} // namespace

void setRandomSource(RandomSource source)
{
    randomSource = source ? source : libraryRand;
}

int sceneRand()
{
    return randomSource();
}

float unitRandom()
{
    return static_cast<float>(sceneRand()) / 32767.0f;
}

float signedUnitRandom()
{
    return 1.0f - 2.0f * static_cast<float>(sceneRand()) / 32767.0f;
}

int randomBelow(int n)
{
    // An n of zero or less gives 0 without drawing a number.
    return n > 0 ? sceneRand() % n : 0;
}
