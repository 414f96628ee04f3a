#pragma once
#include <string>

// The 32 × 32 grey ramp (106) as an uncompressed Targa 2.0 file, bottom row stored first,
// dark at the bottom of the picture and bright at its top.
bool writeTargaRamp(const std::string& path);
