/*
 * Turns one of the caller's vertex records into a core vertex by reading each float at the byte
 * offset the layout holds. In clip coordinates it then divides by w and maps the result into
 * viewport pixels.
 */
#include "Glide3Settings.h"

#include <cstring>

namespace {
float fieldOf(const void* record, int offset, int index, float otherwise)
{
    // An undeclared field takes the given default, so an undeclared q or w is 1.
    if (offset < 0)
        return otherwise;
    float value;
    // memcpy reads floats at any alignment; the second component lies 4 bytes after the first.
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset + 4 * index,
                sizeof value);
    return value;
}
} // namespace

// Clip coordinates: colour 0..1 and texture coordinates 0..1; the card divides and maps them
// to the viewport. Window coordinates: pixels, colour 0..255, s and t already divided.
CoreVertex Glide3Settings::coreVertex(const void* record) const
{
    const VertexLayout& l = layout;
    const float x = fieldOf(record, l.xy, 0, 0.0f);
    const float y = fieldOf(record, l.xy, 1, 0.0f);
    CoreVertex v = {x,
                    y,
                    fieldOf(record, l.q, 0, 1.0f),
                    fieldOf(record, l.rgb, 0, 0.0f),
                    fieldOf(record, l.rgb, 1, 0.0f),
                    fieldOf(record, l.rgb, 2, 0.0f),
                    fieldOf(record, l.a, 0, 0.0f),
                    fieldOf(record, l.st0, 0, 0.0f),
                    fieldOf(record, l.st0, 1, 0.0f)};
    if (!clipCoordinates)
        return v;
    const float w = fieldOf(record, l.w, 0, 1.0f);
    // A w of zero gives 0, not infinity.
    const float oow = w != 0.0f ? 1.0f / w : 0.0f;
    // Example: x 0.5, w 1 and width 640 at 0 give (0.5 + 1) * 320 = 480.
    v.x = (x * oow + 1.0f) * viewportWidth * 0.5f + viewportX;
    v.y = (y * oow + 1.0f) * viewportHeight * 0.5f + viewportY;
    v.oow = oow;
    v.r *= 255.0f;
    v.g *= 255.0f;
    v.b *= 255.0f;
    v.a *= 255.0f;
    v.sow *= 256.0f * oow;
    v.tow *= 256.0f * oow;
    return v;
}
