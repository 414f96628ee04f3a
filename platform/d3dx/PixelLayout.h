#pragma once
#include <ddraw.h>

// One channel of a packed pixel: where its bits sit and how many there are.
struct ChannelBits
{
    int shift = 0;
    int width = 0;
};

struct Argb
{
    int a, r, g, b;
};

// A surface pixel format read from its masks, so any RGB, alpha or luminance format converts
// through 8 bits a channel.
class PixelLayout
{
  public:
    explicit PixelLayout(const DDPIXELFORMAT& format);

    bool usable() const;
    int bytesPerPixel() const { return bytes; }
    Argb read(const unsigned char* pixel) const;
    void write(Argb colour, unsigned char* pixel) const;

  private:
    int bytes = 0;
    bool luminance = false;
    ChannelBits alpha, red, green, blue;
};
