#pragma once

struct GlideScreenSize
{
    int width, height;
};

// Glide screen-resolution numbers, one table for both directions.
constexpr int glideResolutionFallback = 8;

// 0 x 0 for a number not in the table.
GlideScreenSize glideResolutionSize(int resolution);
// The fallback (800 x 600) for a size not in the table.
int glideResolutionFor(int width, int height);
