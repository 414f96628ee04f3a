#pragma once
#include "Vec3.h"

struct Colour
{
    float r, g, b, a;
};

// Process-wide brightness gain: the alpha new colours and vertices start with. 1.0 at start;
// the scene host sets it from the display settings (reset by resetRastbaseState).
extern float colourGain;

void initColour(Colour* colour);
// Hue, saturation and value in 0..1 to red, green, blue (x, y, z of the vectors).
void hsvToRgb(Vec3* out, const Vec3* hsv);
