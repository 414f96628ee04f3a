/*
 * Describes a pixel format by its byte count and the shift and width of each channel, and converts
 * single pixels to and from 8-bit Argb. Pixels are read and written as little-endian values of 1
 * to 4 bytes. Luminance formats keep their one channel in red.
 */
#include "PixelLayout.h"

namespace {
// Counts the trailing zero bits for the shift and then the run of ones for the width, so 0x07E0
// gives shift 5 and width 6; a zero mask returns the channel untouched.
ChannelBits channelOf(DWORD mask)
{
    ChannelBits bits;
    if (mask == 0)
        return bits;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++bits.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits.width;
    }
    return bits;
}

// Scales to 0..255 so that full scale stays full scale (5 bits of 31 give 255).
int widen(DWORD value, int width)
{
    // For example, 16 of 31 gives (4080 + 15) / 31 = 132.
    const DWORD top = (1u << width) - 1;
    return static_cast<int>((value * 255 + top / 2) / top);
}

int extract(DWORD pixel, ChannelBits bits, int absent)
{
    // A missing alpha reads as 255, opaque; other missing channels read as 0.
    if (bits.width == 0)
        return absent;
    return widen((pixel >> bits.shift) & ((1u << bits.width) - 1), bits.width);
}

DWORD place(int value, ChannelBits bits)
{
    if (bits.width == 0)
        return 0;
    // Keeps the top bits, so 255 in a 6-bit channel becomes 63; the lower bits are dropped, not
    // rounded.
    return (static_cast<DWORD>(value) >> (8 - bits.width)) << bits.shift;
}
} // namespace

PixelLayout::PixelLayout(const DDPIXELFORMAT& format)
{
    bytes = static_cast<int>(format.dwRGBBitCount) / 8;
    luminance = (format.dwFlags & DDPF_LUMINANCE) != 0;
    // Alpha is read only when the format has alpha pixels.
    if (format.dwFlags & DDPF_ALPHAPIXELS)
        alpha = channelOf(format.dwRGBAlphaBitMask);
    red = channelOf(format.dwRBitMask);
    if (!luminance) {
        green = channelOf(format.dwGBitMask);
        blue = channelOf(format.dwBBitMask);
    }
}

bool PixelLayout::usable() const
{
    return bytes >= 1 && bytes <= 4 && red.width > 0 && red.width <= 8 && green.width <= 8 &&
           blue.width <= 8 && alpha.width <= 8;
}

Argb PixelLayout::read(const unsigned char* pixel) const
{
    DWORD value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<DWORD>(pixel[i]) << (8 * i);
    const int r = extract(value, red, 0);
    if (luminance)
        return {extract(value, alpha, 255), r, r, r};
    return {extract(value, alpha, 255), r, extract(value, green, 0), extract(value, blue, 0)};
}

// Luminance from the three channels, weighted as the eye sees them; grey stays the same grey.
void PixelLayout::write(Argb colour, unsigned char* pixel) const
{
    DWORD value = place(colour.a, alpha);
    if (luminance) {
        // The weights sum to 256, so a grey of 255 gives exactly 255.
        value |= place((colour.r * 77 + colour.g * 150 + colour.b * 29) >> 8, red);
    } else {
        value |= place(colour.r, red) | place(colour.g, green) | place(colour.b, blue);
    }
    for (int i = 0; i < bytes; ++i)
        pixel[i] = static_cast<unsigned char>(value >> (8 * i));
}
