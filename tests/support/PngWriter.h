#pragma once
#include <vector>

// Writes 8-bit RGB pixels (rows top first, three bytes a pixel) as a PNG file, uncompressed,
// so a picture a test read back can be looked at. False when the file cannot be written.
bool writePng(const char* path, int width, int height, const std::vector<unsigned char>& rgb);
