/*
 * Starts colours black with the gain as alpha, and converts HSV to RGB by the six-sector method:
 * in each sector one channel is v, one is v(1 − s) and one ramps.
 */
#include "Colour.h"

void initColour(Colour* colour)
{
    *colour = {0.0f, 0.0f, 0.0f, colourGain};
}

void hsvToRgb(Vec3* out, const Vec3* hsv)
{
    float h = hsv->x;
    const float s = hsv->y;
    const float v = hsv->z;
    // With zero saturation or value the result is grey at v, whatever the hue.
    if (s == 0.0f || v == 0.0f) {
        *out = {v, v, v};
        return;
    }
    // One wrap each way only: a hue still at 1 or more after it falls to white below.
    if (h >= 1.0f) {
        h -= 1.0f;
    }
    if (h < 0.0f) {
        h += 1.0f;
    }
    const float f6 = h * 6.0f;
    // Example: h 0.5 gives f6 3, sector 3 and f 0, so q equals v and the result is (p, v, v).
    const int sector = static_cast<int>(f6);
    const float f = f6 - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        *out = {v, t, p};
        break;
    case 1:
        *out = {q, v, p};
        break;
    case 2:
        *out = {p, v, t};
        break;
    case 3:
        *out = {p, q, v};
        break;
    case 4:
        *out = {t, p, v};
        break;
    case 5:
        *out = {v, p, q};
        break;
    default:
        *out = {1.0f, 1.0f, 1.0f};
        break;
    }
}
