#include "SinCosTables.h"
#include <cmath>

namespace {
constexpr float twoPi = 2.0f * 3.1415927f;

int tableIndex(float angle)
{
    // Through a wide integer so a huge angle still lands in the table.
    const auto steps = static_cast<long long>(std::fabs(angle) * 1023.0f / twoPi);
    return static_cast<int>(steps & 1023);
}
} // namespace

void buildSinCosTables()
{
    for (int i = 0; i < sinCosTableSize; ++i) {
        const double angle = i * 2.0 * 3.14159265358979323846 / 1023.0;
        cosTable[i] = static_cast<float>(std::cos(angle));
        sinTable[i] = static_cast<float>(std::sin(angle));
    }
}

float tableCos(float angle)
{
    return cosTable[tableIndex(angle)];
}

float tableSin(float angle)
{
    return sinTable[tableIndex(angle)];
}
