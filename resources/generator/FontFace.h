#pragma once
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>

// One anti-aliased glyph: its coverage mask and where it sits against the pen and baseline.
struct GlyphBitmap
{
    Canvas mask{0, 0, 1};
    int left = 0;    // ink start to the right of the pen
    int top = 0;     // ink top above the baseline
    int advance = 0; // pen movement in whole pixels
};

// A TrueType face at one pixel size, optionally squeezed vertically (for pictures that are
// shown stretched).
class FontFace
{
  public:
    FontFace(const std::string& path, int pixelHeight, float verticalScale = 1.0f);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face_ != nullptr; }
    bool hasGlyph(unsigned code) const { return FT_Get_Char_Index(face_, code) != 0; }
    // Code points 0-255 are Latin-1, which is Unicode's first block.
    GlyphBitmap render(unsigned code) const;
    int textWidth(const std::string& text) const;
    // Draws the text with its pen starting at x on the given baseline row.
    void drawText(Canvas& target, int x, int baseline, const std::string& text,
                  const float* tint) const;

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};
