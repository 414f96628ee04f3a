#include "FontSheet.h"

#include "FontFace.h"

#include <algorithm>

namespace {
struct CellMetrics
{
    int a = 0;
    int b = 0;
    int c = 0;
};

// Codes without a glyph (the Latin-1 controls 128-159) take no room: advance 0.
constexpr CellMetrics kNoGlyph{0, 0, -1};

// A glyph quad spans its advance from the cell's first texel centre, so with linear filtering
// its right edge samples the texel column at the advance: keeping the advance below the cell
// width keeps that column inside the glyph's own, blank, cell.
constexpr int kMaxAdvance = kCellWidth - 1;

CellMetrics fitToCell(const GlyphBitmap& glyph)
{
    CellMetrics m;
    m.a = std::max(0, glyph.left);
    m.b = std::min(glyph.mask.width(), kMaxAdvance - 1 - m.a);
    m.c = std::max(0, glyph.advance - m.a - m.b - 1);
    m.c = std::min(m.c, kMaxAdvance - 1 - m.a - m.b);
    return m;
}

void paintCell(Canvas& picture, const GlyphBitmap& glyph, const CellMetrics& m, int cellX,
               int cellY, int baseline)
{
    const int top = baseline - glyph.top;
    for (int y = 0; y < glyph.mask.height(); ++y) {
        const int row = top + y;
        if (row < 0 || row >= kCellHeight) {
            continue;
        }
        for (int x = 0; x < m.b; ++x) {
            picture.at(cellX + m.a + x, cellY + row, 0) = glyph.mask.at(x, y, 0);
        }
    }
}
} // namespace

FontSheet paintFontSheet(const FontFace& face, int baseline)
{
    FontSheet sheet;
    for (int n = 0; n < kCodeCount; ++n) {
        const unsigned code = kFirstCode + n;
        CellMetrics m = kNoGlyph;
        if (face.hasGlyph(code)) {
            const GlyphBitmap glyph = face.render(code);
            m = fitToCell(glyph);
            paintCell(sheet.picture, glyph, m, (n % 16) * kCellWidth, (n / 16) * kCellHeight,
                      baseline);
        }
        sheet.metrics.push_back(static_cast<float>(m.a));
        sheet.metrics.push_back(static_cast<float>(m.b));
        sheet.metrics.push_back(static_cast<float>(m.c));
    }
    return sheet;
}
