// Text in the 2-D pixel projection with a font picture from the resources (slots 28-30).
#include "Font.h"
#include "RasterizerBase.h"

namespace {
// Pale cyan fading to sky blue, at the scene's brightness.
constexpr float kDefaultTop[3] = {0.6f, 1.0f, 1.0f};
constexpr float kDefaultBottom[3] = {0.0f, 0.8f, 1.0f};
} // namespace

void RasterizerBase::drawText(int fontId, float x, float y, const char* text, float r1, float g1,
                              float b1, float a1, float r2, float g2, float b2, float a2)
{
    set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    setBlend(BlendOne, BlendOne);
    // The font's texture is made on first use; a device can only select a texture it has.
    const Font* font = getFont(this, fontId);
    selectTexture(0, fontId, TextureModulate);
    if (!font || !text) {
        return;
    }
    if (y < 0.0f) {
        // Negative y counts up from the bottom edge.
        y += static_cast<float>(static_cast<int>(viewportHeight));
    }
    const Colour top = {r1, g1, b1, a1};
    const Colour bottom = {r2, g2, b2, a2};
    beginPrimitives(PrimitiveQuads);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        drawGlyph(this, font, &x, y, *p, &top, &bottom);
    }
    endPrimitives();
}

void RasterizerBase::drawTextDefault(int fontId, float x, float y, const char* text)
{
    const float gain = *textGain;
    drawText(fontId, x, y, text, kDefaultTop[0], kDefaultTop[1], kDefaultTop[2], gain,
             kDefaultBottom[0], kDefaultBottom[1], kDefaultBottom[2], gain);
}

void RasterizerBase::drawTextCentred(int fontId, float y, const char* text, float r1, float g1,
                                     float b1, float a1, float r2, float g2, float b2, float a2)
{
    const Font* font = getFont(this, fontId);
    const int width = font && text ? textWidth(font, text) : 0;
    const float x = viewportWidth * 0.5f - static_cast<float>(width / 2);
    drawText(fontId, x, y, text, r1, g1, b1, a1, r2, g2, b2, a2);
}
