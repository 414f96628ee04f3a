#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture being painted: floats in 0..1 per channel, rows top to bottom.
class Canvas
{
  public:
    Canvas(int width, int height, int channels);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }

    float& at(int x, int y, int channel) { return pixels_[index(x, y, channel)]; }
    float at(int x, int y, int channel) const { return pixels_[index(x, y, channel)]; }

    // Adds value × tint[channel] to every channel of a pixel; a grey canvas takes tint[0].
    void add(int x, int y, float value, const float* tint);
    // Adds a one-channel canvas, scaled by the tint, with its top-left corner at (x, y).
    void addMask(const Canvas& mask, int x, int y, const float* tint);
    // Separable Gaussian blur with the given standard deviation in pixels.
    Canvas blurred(float sigma) const;
    // Quantised to bytes, clamped, channels interleaved.
    std::vector<uint8_t> bytes() const;

  private:
    size_t index(int x, int y, int channel) const
    {
        return (static_cast<size_t>(y) * width_ + x) * channels_ + channel;
    }

    int width_;
    int height_;
    int channels_;
    std::vector<float> pixels_;
};
