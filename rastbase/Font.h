#pragma once
#include "Colour.h"

#include <memory>

class RasterizerBase;

struct Glyph
{
    int cellX;   // texel column of the glyph's cell in the font picture
    int cellY;   // texel row
    int advance; // pen movement in pixels
    int cellHeight;
    float a, b, c; // space before the ink, ink width, space after
};

// A font picture holds 16 × 14 cells for codes 32-255; the resource after it holds each
// glyph's (a, b, c).
constexpr int fontColumns = 16;
constexpr int fontRows = 14;
constexpr int fontFirstCode = 32;
constexpr int fontMetricCount = 224;
constexpr int fontMetricBytes = fontMetricCount * 3 * 4;

// Fonts are built on first use through the rasterizer that asks for them and kept in one
// process-wide list, newest first (head in RastbaseState).
struct Font
{
    RasterizerBase* rasterizer = nullptr;
    int textureId = 0; // also the resource id of its picture
    int cellWidth = 0;
    int cellHeight = 0;
    Glyph glyphs[256] = {};
    std::unique_ptr<Font> next;
};

extern std::unique_ptr<Font> fontList;

// Null when the font's picture or metrics are missing or unusable: such text draws nothing.
Font* getFont(RasterizerBase* rasterizer, int textureId);
// Drops the fonts built through a rasterizer that is going away.
void forgetFonts(const RasterizerBase* rasterizer);
// Makes the font's texture and glyph table; null (and no texture) when a resource is unusable.
std::unique_ptr<Font> buildFont(RasterizerBase* rasterizer, int textureId);
// table: 224 × (a, b, c) for codes 32-255.
void setGlyphMetrics(Font* font, const float* table);
int textWidth(const Font* font, const char* text);
// One textured quad for the glyph at the pen, top colour above and bottom colour below;
// then moves the pen by the glyph's advance.
void drawGlyph(RasterizerBase* rasterizer, const Font* font, float* penX, float y,
               unsigned char code, const Colour* top, const Colour* bottom);
