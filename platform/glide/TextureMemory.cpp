#include "TextureMemory.h"

#include <cmath>
#include <cstring>

namespace {
int bytesPerTexel(int format)
{
    return format == TexelIntensity8 ? 1 : 2;
}

int wrapOrClamp(int i, int side, bool clamp)
{
    if (clamp)
        return i < 0 ? 0 : (i >= side ? side - 1 : i);
    return i & (side - 1);
}

Texel mix(const Texel& p, const Texel& q, float f)
{
    return {p.r + (q.r - p.r) * f, p.g + (q.g - p.g) * f, p.b + (q.b - p.b) * f,
            p.a + (q.a - p.a) * f};
}

// Texel channels of 4, 5 and 6 bits widened to 0..255, looked up rather than divided per texel.
struct WideningTables
{
    float four[16];
    float five[32];
    float six[64];
};

constexpr WideningTables makeWideningTables()
{
    WideningTables t = {};
    for (int i = 0; i < 16; ++i)
        t.four[i] = static_cast<float>(i) * 255.0f / 15.0f;
    for (int i = 0; i < 32; ++i)
        t.five[i] = static_cast<float>(i) * 255.0f / 31.0f;
    for (int i = 0; i < 64; ++i)
        t.six[i] = static_cast<float>(i) * 255.0f / 63.0f;
    return t;
}

constexpr WideningTables kWiden = makeWideningTables();
} // namespace

std::uint32_t TextureMemory::bytesRequired(const TextureShape& shape)
{
    std::uint32_t total = 0;
    for (int side = shape.largeSide; side >= shape.smallSide && side > 0; side /= 2)
        total += static_cast<std::uint32_t>(side * side * bytesPerTexel(shape.format));
    return total;
}

bool TextureMemory::download(std::uint32_t start, const TextureShape& shape, const void* data)
{
    const std::uint32_t length = bytesRequired(shape);
    if (!data || start > size || length > size - start)
        return false;
    std::memcpy(&bytes[start], data, length);
    return true;
}

void TextureMemory::setSource(std::uint32_t start, const TextureShape& shape)
{
    sourceStart = start;
    source = shape;
    sourceSet = shape.largeSide > 0;
}

Texel TextureMemory::fetch(int x, int y) const
{
    const int bpp = bytesPerTexel(source.format);
    const std::uint32_t at =
        sourceStart + static_cast<std::uint32_t>((y * source.largeSide + x) * bpp);
    if (at + bpp > size)
        return {0, 0, 0, 0};
    if (bpp == 1) {
        const float i = bytes[at];
        return {i, i, i, 255.0f};
    }
    const int v = bytes[at] | bytes[at + 1] << 8;
    if (source.format == TexelArgb4444)
        return {kWiden.four[v >> 8 & 15], kWiden.four[v >> 4 & 15], kWiden.four[v & 15],
                kWiden.four[v >> 12 & 15]};
    return {kWiden.five[v >> 11 & 31], kWiden.six[v >> 5 & 63], kWiden.five[v & 31], 255.0f};
}

Texel TextureMemory::sample(float s, float t, bool bilinear, bool clamp) const
{
    const int side = source.largeSide;
    const float u = s * static_cast<float>(side) / 256.0f;
    const float v = t * static_cast<float>(side) / 256.0f;
    if (!bilinear)
        return fetch(wrapOrClamp(static_cast<int>(std::floor(u)), side, clamp),
                     wrapOrClamp(static_cast<int>(std::floor(v)), side, clamp));
    const float fu = u - 0.5f;
    const float fv = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(fu));
    const int y0 = static_cast<int>(std::floor(fv));
    const float ax = fu - static_cast<float>(x0);
    const float ay = fv - static_cast<float>(y0);
    const int xa = wrapOrClamp(x0, side, clamp);
    const int xb = wrapOrClamp(x0 + 1, side, clamp);
    const int ya = wrapOrClamp(y0, side, clamp);
    const int yb = wrapOrClamp(y0 + 1, side, clamp);
    return mix(mix(fetch(xa, ya), fetch(xb, ya), ax), mix(fetch(xa, yb), fetch(xb, yb), ax), ay);
}
