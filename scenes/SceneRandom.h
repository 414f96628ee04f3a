#pragma once

// Every random number of the scenes comes through here, so a test can script or seed them.
// The default source is the C library's rand() (0..32767), seeded at start-up.
using RandomSource = int (*)();

void setRandomSource(RandomSource source); // null restores rand()

int sceneRand();
float unitRandom();       // rand / 32767: uniform in [0, 1]
float signedUnitRandom(); // 1 - 2 rand / 32767: uniform in [-1, 1]
int randomBelow(int n);   // rand mod n
