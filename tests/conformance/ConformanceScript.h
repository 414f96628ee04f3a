#pragma once
#include <vector>

class RasterizerBase;

// One fixed frame that touches every slot the scenes draw with, laid out so each part lands in
// its own place on a 320 x 240 window, and what the frame must show there.
constexpr int conformanceWidth = 320;
constexpr int conformanceHeight = 240;

struct Rgb
{
    int r, g, b;
};

// A pixel that must have this colour, within the tolerance.
struct PixelExpectation
{
    const char* what;
    int x, y;
    Rgb colour;
};

// A rectangle in which some pixel must differ from the background (text, whose exact glyph
// pixels belong to the font).
struct InkExpectation
{
    const char* what;
    int left, top, right, bottom;
};

// A rectangle inside a filled quad: every pixel in it must show one colour, so no seam or
// doubled edge runs through the quad where its triangles meet.
struct FlatExpectation
{
    const char* what;
    int left, top, right, bottom;
};

void drawConformanceScript(RasterizerBase& rasterizer);
const std::vector<PixelExpectation>& conformancePixels();
const std::vector<InkExpectation>& conformanceInk();
const std::vector<FlatExpectation>& conformanceFlatAreas();
Rgb conformanceBackground();
