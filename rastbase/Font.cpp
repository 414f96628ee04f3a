/*
 * Builds bitmap fonts from two resources: the JPEG picture at the texture id, uploaded as a
 * single-level texture through the asking rasterizer, and the glyph metrics at the next id.
 * getFont caches fonts in the process-wide list by rasterizer and id. textWidth and drawGlyph lay
 * text out by each glyph's advance.
 */
#include "Font.h"

#include "BinaryResource.h"
#include "JpegDecoder.h"
#include "RasterizerBase.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr float kFontTextureSize = 256.0f;

Vertex glyphCorner(float x, float y, const Colour* c, float u, float v)
{
    // Each colour channel is scaled by the colour's alpha before it goes into the vertex.
    return {x, y, 0.0f, c->r * c->a, c->g * c->a, c->b * c->a, 1.0f, u, v};
}

// The table as floats; resources need not be aligned for float reads.
bool readMetrics(int resourceId, float* table)
{
    int size = 0;
    const unsigned char* data = loadBinaryResource(resourceId, &size);
    if (!data || size < fontMetricBytes) {
        return false;
    }
    std::memcpy(table, data, fontMetricBytes);
    return true;
}
} // namespace

std::unique_ptr<Font> buildFont(RasterizerBase* rasterizer, int textureId)
{
    float metrics[fontMetricCount * 3];
    // Metrics are read first, so a font without them is never decoded or uploaded.
    if (!readMetrics(textureId + 1, metrics)) {
        return nullptr;
    }
    int size = 0;
    const unsigned char* data = loadBinaryResource(textureId, &size);
    unsigned char* decoded = data ? decodeJpegMemory(data, size) : nullptr;
    if (!decoded) {
        return nullptr;
    }
    std::unique_ptr<Font> font;
    Image image;
    if (image.imageFromHeader(decoded)) {
        rasterizer->createTexture(textureId, MipSingleLevel, &image, WrapClamp, WrapClamp,
                                  FilterLinear, FilterNearestMipmapLinear);
        font = std::make_unique<Font>();
        font->rasterizer = rasterizer;
        font->textureId = textureId;
        // Cell size comes from picture size: a 256 × 224 picture gives 16 × 16 cells.
        font->cellWidth = image.width / fontColumns;
        font->cellHeight = image.height / fontRows;
        setGlyphMetrics(font.get(), metrics);
    }
    std::free(decoded);
    return font;
}

Font* getFont(RasterizerBase* rasterizer, int textureId)
{
    for (Font* font = fontList.get(); font; font = font->next.get()) {
        if (font->rasterizer == rasterizer && font->textureId == textureId) {
            return font;
        }
    }
    std::unique_ptr<Font> built = buildFont(rasterizer, textureId);
    if (!built) {
        return nullptr;
    }
    // The new font becomes the head, so the latest build is found first.
    built->next = std::move(fontList);
    fontList = std::move(built);
    return fontList.get();
}

void forgetFonts(const RasterizerBase* rasterizer)
{
    std::unique_ptr<Font>* link = &fontList;
    while (*link) {
        if ((*link)->rasterizer == rasterizer) {
            // The successor is moved out before gone is destroyed, so the rest of the list stays
            // linked. The link does not advance, so its new occupant is tested next.
            std::unique_ptr<Font> gone = std::move(*link);
            *link = std::move(gone->next);
        } else {
            link = &(*link)->next;
        }
    }
}

void setGlyphMetrics(Font* font, const float* table)
{
    // Codes below 32 get zero advance, so control characters take no width and draw zero-width
    // quads.
    for (int code = 0; code < fontFirstCode; ++code) {
        font->glyphs[code] = Glyph{};
    }
    for (int n = 0; n < fontMetricCount; ++n) {
        Glyph& glyph = font->glyphs[fontFirstCode + n];
        glyph.cellX = (n % fontColumns) * font->cellWidth;
        glyph.cellY = (n / fontColumns) * font->cellHeight;
        glyph.a = table[3 * n];
        glyph.b = table[3 * n + 1];
        glyph.c = table[3 * n + 2];
        // The advance is a + b + c plus one pixel, truncated: 2.5, 9 and 1.5 give 14.
        glyph.advance = static_cast<int>(glyph.a + glyph.b + glyph.c + 1.0f);
        glyph.cellHeight = font->cellHeight;
    }
}

int textWidth(const Font* font, const char* text)
{
    int width = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // Bytes are read unsigned, so codes 128 to 255 index the table instead of going negative.
        width += font->glyphs[*p].advance;
    }
    return width;
}

void drawGlyph(RasterizerBase* rasterizer, const Font* font, float* penX, float y,
               unsigned char code, const Colour* top, const Colour* bottom)
{
    const Glyph& glyph = font->glyphs[code];
    const float left = *penX;
    const float right = left + glyph.advance;
    const float lower = y + glyph.cellHeight;
    // Half-texel offsets sample texel centres. The coordinates assume a 256-texel picture,
    // whatever its real size.
    const float uLeft = (glyph.cellX + 0.5f) / kFontTextureSize;
    const float uRight = uLeft + glyph.advance / kFontTextureSize;
    const float vTop = (glyph.cellY + 0.5f) / kFontTextureSize;
    const float vBottom = vTop + (glyph.cellHeight - 0.5f) / kFontTextureSize;
    const Vertex corners[4] = {
        glyphCorner(left, y, top, uLeft, vTop),
        glyphCorner(right, y, top, uRight, vTop),
        glyphCorner(right, lower, bottom, uRight, vBottom),
        glyphCorner(left, lower, bottom, uLeft, vBottom),
    };
    rasterizer->drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    *penX = right;
}
