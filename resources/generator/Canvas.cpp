/*
 * Implements the float picture: pixels are stored interleaved in one vector, painted by adding
 * tinted values, blurred, and finally quantised to bytes. add ignores pixels outside the canvas,
 * so addMask can place a mask partly past an edge. blurred runs the Gaussian along rows into a
 * temporary canvas, then down columns into the result, and leaves the source untouched.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Every channel starts at 0.
Canvas::Canvas(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels),
      pixels_(static_cast<size_t>(width) * height * channels, 0.0f)
{
}

void Canvas::add(int x, int y, float value, const float* tint)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    for (int c = 0; c < channels_; ++c) {
        // Sums are not clamped here; only bytes() clamps, so overlapping glyphs can exceed 1 until
        // then.
        at(x, y, c) += value * tint[c];
    }
}

void Canvas::addMask(const Canvas& mask, int x, int y, const float* tint)
{
    for (int my = 0; my < mask.height(); ++my) {
        for (int mx = 0; mx < mask.width(); ++mx) {
            add(x + mx, y + my, mask.at(mx, my, 0), tint);
        }
    }
}

namespace {
std::vector<float> gaussianKernel(float sigma)
{
    // The radius is 3σ rounded up: σ = 2 gives radius 6 and 13 taps.
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-0.5f * i * i / (sigma * sigma));
        sum += kernel[i + radius];
    }
    // Normalising the weights to sum 1 keeps the brightness of a flat area unchanged.
    for (float& k : kernel) {
        k /= sum;
    }
    return kernel;
}
} // namespace

Canvas Canvas::blurred(float sigma) const
{
    const std::vector<float> kernel = gaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    Canvas across(width_, height_, channels_);
    Canvas result(width_, height_, channels_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            for (int c = 0; c < channels_; ++c) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    const int sx = x + k;
                    // Taps past the edge are dropped without renormalising, so the weights used
                    // near a border sum to less than 1.
                    if (sx >= 0 && sx < width_) {
                        sum += at(sx, y, c) * kernel[k + radius];
                    }
                }
                across.at(x, y, c) = sum;
            }
        }
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            for (int c = 0; c < channels_; ++c) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    const int sy = y + k;
                    if (sy >= 0 && sy < height_) {
                        sum += across.at(x, sy, c) * kernel[k + radius];
                    }
                }
                result.at(x, y, c) = sum;
            }
        }
    }
    return result;
}

std::vector<uint8_t> Canvas::bytes() const
{
    std::vector<uint8_t> out(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), [](float v) {
        // 0.5 becomes lround(127.5) = 128; values outside 0..1 become 0 or 255.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    });
    return out;
}
