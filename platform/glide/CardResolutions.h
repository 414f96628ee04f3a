#pragma once

struct CardSize
{
    int width, height;
};

// The Glide resolution numbers the stand-in card can open; 0 x 0 for any other.
CardSize cardResolutionSize(int resolution);
// The resolutions the card lists, in ascending order.
const int* listedCardResolutions(int* count);
