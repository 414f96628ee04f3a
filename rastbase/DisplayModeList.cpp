#include "DisplayModeList.h"
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int minimumWidth = 640;
constexpr int minimumHeight = 480;
constexpr int minimumBits = 16;

// Colour depth first, then width, then height.
long long sortKey(const DisplayMode& mode)
{
    return mode.bits * 10000000LL + mode.width * 10000LL + mode.height;
}

// A lower height than asked gives a negative term, which as an unsigned score ranks behind
// every entry whose score is not negative.
std::uint32_t nearnessScore(const DisplayMode& mode, int width, int height, int bits)
{
    const auto sideTerm = static_cast<std::uint32_t>(std::abs(mode.width - width)) +
                          100u * static_cast<std::uint32_t>(std::abs(mode.bits - bits));
    return sideTerm * 10000u +
           (static_cast<std::uint32_t>(mode.height) - static_cast<std::uint32_t>(height));
}
} // namespace

void DisplayModeList::add(int width, int height, int bits)
{
    if (width < minimumWidth || height < minimumHeight || bits < minimumBits) {
        return;
    }
    const DisplayMode mode = {width, height, bits};
    const int used = size();
    for (int i = 0; i < used; ++i) {
        if (entries[i].width == width && entries[i].height == height && entries[i].bits == bits) {
            return;
        }
    }
    // A full table keeps the modes it has rather than writing past its end.
    if (used == capacity) {
        return;
    }
    int place = used;
    while (place > 0 && sortKey(entries[place - 1]) > sortKey(mode)) {
        entries[place] = entries[place - 1];
        --place;
    }
    entries[place] = mode;
    count = used + 1;
}

int DisplayModeList::findNearest(int width, int height, int bits) const
{
    int nearest = -1;
    std::uint32_t best = 0;
    for (int i = 0; i < size(); ++i) {
        const std::uint32_t score = nearnessScore(entries[i], width, height, bits);
        if (nearest < 0 || score < best) {
            nearest = i;
            best = score;
        }
    }
    return nearest;
}
