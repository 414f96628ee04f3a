#pragma once
#include "PixelLayout.h"

#include <windows.h>

// A rectangle of pixels in locked surface memory.
struct PixelBlock
{
    unsigned char* bits;
    long pitch;
    const PixelLayout* layout;
    RECT area;
};

// Converts source into destination, bilinearly scaled when the two areas differ in size
// (pixel centres map onto pixel centres, so equal sizes copy exactly).
void copyPixels(const PixelBlock& source, const PixelBlock& destination);
