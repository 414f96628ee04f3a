#pragma once
#include "Vec3.h"

// The cloud colour in a direction: hue (x), saturation (y) and value (z) for hsvToRgb. The hue
// wanders around an offset drawn once per run.
Vec3 nebulaColour(const Vec3* p);

// Forgets the hue offset, so the next nebulaColour draws a new one.
void resetNebulaColour();
