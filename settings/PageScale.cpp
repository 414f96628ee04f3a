/*
 * Converts a form's pixels per inch into a page scale and applies it to sizes.
 */
#include "PageScale.h"

float pageScaleFor(int pixelsPerInch)
{
    // At 96 the scale stays exactly 1; at 120 it is 1.25, shrunk to 1.23125.
    float scale = pixelsPerInch / 96.0f;
    if (scale > 1.0f)
        scale *= 0.985f;
    return scale;
}

int scaledSize(int size, float scale)
{
    return static_cast<int>(size * scale);
}
