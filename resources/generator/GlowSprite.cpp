#include "GlowSprite.h"

#include <cmath>

namespace {
constexpr int kSize = 256;
constexpr float kTaperStart = 0.65f;
constexpr float kTaperEnd = 0.9f;

float gauss(float r, float width)
{
    return std::exp(-(r * r) / (width * width));
}

void grey(float value, float* rgb)
{
    rgb[0] = rgb[1] = rgb[2] = value;
}

// Scene glow (104): a soft neutral halo.
void softHalo(float dx, float dy, float* rgb)
{
    const float r = std::hypot(dx, dy);
    grey(0.9f * gauss(r, 0.32f) + 0.1f * gauss(r, 0.08f), rgb);
}

// Creature heads (107): a bright tight core inside a halo.
void headGlow(float dx, float dy, float* rgb)
{
    const float r = std::hypot(dx, dy);
    grey(0.85f * gauss(r, 0.07f) + 0.45f * gauss(r, 0.3f), rgb);
}

// Pulses and trails (200): a small soft dot.
void softDot(float dx, float dy, float* rgb)
{
    grey(gauss(std::hypot(dx, dy), 0.16f), rgb);
}

// Embers, sparks and jets (201): a hot point that falls off fast.
void hotSpark(float dx, float dy, float* rgb)
{
    const float r = std::hypot(dx, dy);
    grey(0.8f * std::exp(-r / 0.045f) + 0.2f * gauss(r, 0.18f), rgb);
}

// Accretion disk particles (202): a broad soft blob.
void softBlob(float dx, float dy, float* rgb)
{
    const float r = std::hypot(dx, dy);
    const float inside = std::fmax(0.0f, 1.0f - (r * r) / (0.62f * 0.62f));
    grey(inside * inside, rgb);
}

// Star cores and flashes (203): a pin-point white core, a faintly blue halo and four spikes.
void star(float dx, float dy, float* rgb)
{
    const float r = std::hypot(dx, dy);
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    const float spikes =
        gauss(ay, 0.012f) * std::exp(-ax / 0.2f) + gauss(ax, 0.012f) * std::exp(-ay / 0.2f);
    const float core = gauss(r, 0.03f) + 0.6f * spikes;
    const float halo = 0.35f * gauss(r, 0.18f);
    rgb[0] = core + 0.8f * halo;
    rgb[1] = core + 0.9f * halo;
    rgb[2] = core + halo;
}

float taper(float r)
{
    if (r <= kTaperStart) {
        return 1.0f;
    }
    if (r >= kTaperEnd) {
        return 0.0f;
    }
    const float t = (r - kTaperStart) / (kTaperEnd - kTaperStart);
    return 0.5f + 0.5f * std::cos(t * 3.14159265f);
}
} // namespace

const GlowRecipe kGlowRecipes[6] = {
    {104, 3, softHalo}, {107, 3, headGlow}, {200, 1, softDot},
    {201, 1, hotSpark}, {202, 3, softBlob}, {203, 3, star},
};

Canvas paintGlow(const GlowRecipe& recipe)
{
    Canvas canvas(kSize, kSize, recipe.channels);
    const float centre = (kSize - 1) * 0.5f;
    const float half = kSize * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x - centre) / half;
            const float dy = (y - centre) / half;
            float rgb[3];
            recipe.shade(dx, dy, rgb);
            const float fade = taper(std::hypot(dx, dy));
            for (int c = 0; c < recipe.channels; ++c) {
                canvas.at(x, y, c) = rgb[c] * fade;
            }
        }
    }
    return canvas;
}
