#pragma once
#include "Canvas.h"

#include <vector>

class FontFace;

// A font picture: 16 × 14 cells of 16 × 18 pixels for codes 32-255, white on black, with
// each glyph's (a, b, c): ink starts a pixels into its cell and is b wide, and the pen
// moves a + b + c + 1 pixels, never more than a cell.
struct FontSheet
{
    Canvas picture{256, 256, 1};
    std::vector<float> metrics; // 224 × (a, b, c)
};

constexpr int kCellWidth = 16;
constexpr int kCellHeight = 18;
constexpr int kFirstCode = 32;
constexpr int kCodeCount = 224;

// baseline: the cell row the glyphs stand on.
FontSheet paintFontSheet(const FontFace& face, int baseline);
