/*
 * Paints two text pictures with FreeType faces: a small credits picture of centred white lines,
 * and a title. The title's lettering is sized to three quarters of the width, centred by its ink
 * and lit by three blurred copies of itself tinted by the style's colour.
 */
#include "Lettering.h"

#include "FontFace.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr char kCreditsLine[] = "Marvane and Quasmir screen savers";

void drawCentred(Canvas& canvas, const FontFace& face, int baseline, const std::string& text,
                 const float* tint)
{
    // Integer halving rounds the pen's left position down; text wider than the canvas starts left
    // of column 0.
    face.drawText(canvas, (canvas.width() - face.textWidth(text)) / 2, baseline, text, tint);
}

// 1 inside, falling smoothly to 0 over the outer 40 pixels, so the quad's edge never shows.
float edgeFade(int position, int size)
{
    constexpr float kBand = 40.0f;
    // The distance to the nearer edge over 40, run through smoothstep: position 10 of 512 gives t
    // = 0.25 and 0.0625 × 2.5 ≈ 0.156, while 40 or more pixels in gives 1.
    const float t = std::clamp(std::min(position, size - 1 - position) / kBand, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Ink rows of a one-channel canvas: first and last row holding any coverage.
void inkRows(const Canvas& mask, int& first, int& last)
{
    // With no ink, first stays at the height and last at -1.
    first = mask.height();
    last = -1;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.at(x, y, 0) > 0.0f) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
}

// Largest pixel size at which the text fits the width.
int fittingSize(const std::string& path, const std::string& text, int width, float scale)
{
    int size = 8;
    // Each probe builds a fresh face. 8 is returned even when it does not fit; if 20 fits and 21
    // does not, the result is 20.
    while (FontFace(path, size + 1, scale).textWidth(text) <= width) {
        ++size;
    }
    return size;
}

// The lettering alone, centred on the canvas: a mask of coverage.
Canvas letteringMask(const std::string& fontDir, const TitleStyle& style, int size)
{
    const std::string path = fontDir + "/DejaVuSerif-Bold.ttf";
    const FontFace face(path, fittingSize(path, style.text, size * 3 / 4, style.verticalScale),
                        style.verticalScale);
    Canvas placed(size, size, 1);
    drawCentred(placed, face, size / 2, style.text, kWhite);
    int first = 0;
    int last = 0;
    inkRows(placed, first, last);
    Canvas mask(size, size, 1);
    // Moves the ink's middle row onto the centre row: ink in rows 200-259 gives shift 256 - 230 =
    // 26. With no ink, (512 - 1 + 1) / 2 = 256, so the shift is 0 and nothing moves.
    const int shift = size / 2 - (first + last + 1) / 2;
    for (int y = std::max(0, -shift); y < size && y + shift < size; ++y) {
        for (int x = 0; x < size; ++x) {
            mask.at(x, y + shift, 0) = placed.at(x, y, 0);
        }
    }
    return mask;
}
} // namespace

Canvas paintCredits(const std::string& fontDir)
{
    Canvas canvas(256, 256, 1);
    const FontFace title(fontDir + "/DejaVuSans-Bold.ttf", 24);
    const std::string linePath = fontDir + "/DejaVuSansCondensed-Bold.ttf";
    const FontFace line(linePath, std::min(15, fittingSize(linePath, kCreditsLine, 248, 1.0f)));
    drawCentred(canvas, title, 26, "Marvane 1.2", kWhite);
    drawCentred(canvas, line, 52, kCreditsLine, kWhite);
    return canvas;
}

Canvas paintTitle(const std::string& fontDir, const TitleStyle& style)
{
    constexpr int kSize = 512;
    const Canvas mask = letteringMask(fontDir, style, kSize);
    const Canvas haze = mask.blurred(32.0f);
    const Canvas wide = mask.blurred(12.0f);
    const Canvas near = mask.blurred(3.5f);
    Canvas canvas(kSize, kSize, 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float halo =
                (1.2f * haze.at(x, y, 0) + 1.4f * wide.at(x, y, 0) + 0.8f * near.at(x, y, 0)) *
                edgeFade(x, kSize) * edgeFade(y, kSize);
            const float ink = mask.at(x, y, 0);
            for (int c = 0; c < 3; ++c) {
                // A channel whose glow is 0 keeps 0.55 of the ink and a channel at 1 keeps all of
                // it, so the letters' body stays light even in channels the glow lacks.
                const float body = ink * (0.55f + 0.45f * style.glow[c]);
                canvas.at(x, y, c) = body + halo * style.glow[c];
            }
        }
    }
    return canvas;
}
