/*
 * Wraps a FreeType library and face for one font file at one pixel height, and rasterises
 * characters into one-channel Canvas masks. The constructor stops at the first failure and leaves
 * the failed handle null; the destructor frees only the handles that exist. drawText renders each
 * byte in turn, places it by its bearing and moves x by its advance.
 */
#include "FontFace.h"

#include <cmath>

FontFace::FontFace(const std::string& path, int pixelHeight, float verticalScale)
{
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(face_, 0, pixelHeight);
    if (verticalScale != 1.0f) {
        // 16.16 fixed point, where 0x10000 is 1.0. A vertical scale of 0.8 gives yy = 52429, so
        // glyphs are squeezed vertically.
        FT_Matrix squeeze{0x10000, 0, 0,
                          static_cast<FT_Fixed>(std::lround(verticalScale * 0x10000))};
        FT_Set_Transform(face_, &squeeze, nullptr);
    }
}

FontFace::~FontFace()
{
    if (face_) {
        FT_Done_Face(face_);
    }
    if (library_) {
        FT_Done_FreeType(library_);
    }
}

GlyphBitmap FontFace::render(unsigned code) const
{
    GlyphBitmap glyph;
    if (FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.mask = Canvas(bitmap.width, bitmap.rows, 1);
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // pitch is the row stride in bytes and can exceed the width, so rows are indexed by
            // pitch.
            glyph.mask.at(x, y, 0) = bitmap.buffer[y * bitmap.pitch + x] / 255.0f;
        }
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // The advance is in 26.6 fixed point, and adding 32 rounds to the nearest pixel: 480 + 32 =
    // 512, and 512 >> 6 = 8.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    return glyph;
}

int FontFace::textWidth(const std::string& text) const
{
    int width = 0;
    for (unsigned char code : text) {
        width += render(code).advance;
    }
    return width;
}

void FontFace::drawText(Canvas& target, int x, int baseline, const std::string& text,
                        const float* tint) const
{
    for (unsigned char code : text) {
        const GlyphBitmap glyph = render(code);
        // top is measured upward from the baseline, so subtracting it gives the row of the mask's
        // top edge.
        target.addMask(glyph.mask, x + glyph.left, baseline - glyph.top, tint);
        x += glyph.advance;
    }
}
