#pragma once

// 1024 entries over a full turn with the step 2 pi / 1023, so the last entry closes the circle.
constexpr int sinCosTableSize = 1024;

extern float cosTable[sinCosTableSize];
extern float sinTable[sinCosTableSize];

void buildSinCosTables();
// Both look up |angle|, so tableSin of a negative angle is sin |angle|.
float tableCos(float angle);
float tableSin(float angle);
