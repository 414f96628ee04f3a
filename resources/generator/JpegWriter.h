#pragma once
#include <string>

class Canvas;

enum class JpegScan
{
    Baseline,
    Progressive
};

// Writes a JFIF file with one component for a grey canvas and three (no chroma
// subsampling) for a colour one. Returns false when the file cannot be written.
bool writeJpeg(const Canvas& canvas, const std::string& path, int quality, JpegScan scan);
