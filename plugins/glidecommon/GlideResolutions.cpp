/*
 * Maps Glide resolution numbers to screen sizes and back by a linear search of one table, so the
 * two directions stay in step; unknown inputs get 0 x 0 or the fallback number.
 */
#include "GlideResolutions.h"

namespace {
struct ResolutionEntry
{
    int resolution;
    GlideScreenSize size;
};

constexpr ResolutionEntry kResolutions[] = {
    {3, {512, 384}},   {7, {640, 480}},    {8, {800, 600}},    {9, {960, 720}},
    {12, {1024, 768}}, {13, {1280, 1024}}, {14, {1600, 1200}},
};
} // namespace

GlideScreenSize glideResolutionSize(int resolution)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.resolution == resolution)
            return e.size;
    return {0, 0};
}

int glideResolutionFor(int width, int height)
{
    for (const ResolutionEntry& e : kResolutions)
        if (e.size.width == width && e.size.height == height)
            return e.resolution;
    return glideResolutionFallback;
}
