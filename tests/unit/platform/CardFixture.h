/*
 * Opens a GlideCore of cardSide × cardSide pixels for each test and sets dither to DitherOff
 * before any test draws. The helpers build vertices, draw rectangles, switch to additive blending
 * and read the back buffer.
 */
#pragma once
// A 32 x 32 software card without dithering, and the helpers its tests share.
#include "GlideCore.h"
#include "Pixel565.h"

#include <gtest/gtest.h>

#include <cstdlib>

constexpr int cardSide = 32;

inline CoreVertex at(float x, float y, float grey = 100.0f, float alpha = 255.0f)
{
    return {x, y, 1.0f, grey, grey, grey, alpha, 0.0f, 0.0f};
}

inline testing::AssertionResult nearColour(Colour8 seen, Colour8 expected, int within = 4)
{
    // Only red, green and blue are compared, each within `within`; the failure message names both
    // colours.
    if (std::abs(seen.r - expected.r) <= within && std::abs(seen.g - expected.g) <= within &&
        std::abs(seen.b - expected.b) <= within)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << seen.r << ", " << seen.g << ", " << seen.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

class CardFixture : public testing::Test
{
  protected:
    CardFixture()
    {
        core.open(nullptr, cardSide, cardSide);
        core.pipeline.state.dither = DitherOff;
    }

    Colour8 pixel(int x, int y)
    {
        // The back buffer is row-major with a stride of cardSide: pixel (3, 2) is element 2 × 32 +
        // 3 = 67, unpacked from 565 to eight bits per channel.
        return unpack565(core.buffers.buffer(BufferBack)[y * cardSide + x]);
    }

    // Light added onto black: a pixel drawn twice shows twice the light.
    void additive()
    {
        core.pipeline.state.blendSource = BlendValueOne;
        core.pipeline.state.blendDestination = BlendValueOne;
    }

    int countRed(int value)
    {
        // Counts the back buffer's pixels whose red equals the value, so a result lies between 0
        // and 1024.
        int n = 0;
        for (int y = 0; y < cardSide; ++y)
            for (int x = 0; x < cardSide; ++x)
                n += pixel(x, y).r == value ? 1 : 0;
        return n;
    }

    // An axis-aligned rectangle as one quad.
    void rectangle(float left, float top, float right, float bottom, float grey = 100.0f)
    {
        // Corners go top-left, top-right, bottom-right, bottom-left: one winding round the
        // rectangle.
        const CoreVertex quad[4] = {at(left, top, grey), at(right, top, grey),
                                    at(right, bottom, grey), at(left, bottom, grey)};
        core.drawPolygon(4, quad);
    }

    GlideCore core;
};
