#pragma once

// The factor page sizes are multiplied by: the form's pixels per inch over 96, a little less
// when above 1.
float pageScaleFor(int pixelsPerInch);
// A page size times the scale, truncated toward zero.
int scaledSize(int size, float scale);
