/*
 * Looks up the pixel size of a Glide resolution number by a linear search of a fixed table, and
 * hands out the shorter list of numbers the card reports. Every listed number is also in the
 * openable table, so looking up the size of a listed one always succeeds.
 */
#include "CardResolutions.h"

namespace {
struct ResolutionEntry
{
    int resolution;
    CardSize size;
};

constexpr ResolutionEntry kOpenable[] = {
    {3, {512, 384}},   {7, {640, 480}},    {8, {800, 600}},    {9, {960, 720}},
    {12, {1024, 768}}, {13, {1280, 1024}}, {14, {1600, 1200}},
};

// A card of the Voodoo2 generation: no mode above 1024 x 768.
constexpr int kListed[] = {3, 7, 8, 12};
} // namespace

CardSize cardResolutionSize(int resolution)
{
    for (const ResolutionEntry& e : kOpenable)
        if (e.resolution == resolution)
            return e.size;
    return {0, 0};
}

// The count comes back through the pointer. The array is static, so the returned pointer stays
// valid for the life of the program.
const int* listedCardResolutions(int* count)
{
    *count = static_cast<int>(sizeof kListed / sizeof kListed[0]);
    return kListed;
}
