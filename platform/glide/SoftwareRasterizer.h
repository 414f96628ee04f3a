#pragma once
#include "PixelPipeline.h"

// A vertex in window pixels (pixel centres at .5); colour 0..255; sow and tow are texture
// units already multiplied by oow, so texturing is perspective-correct.
struct CoreVertex
{
    float x, y, oow;
    float r, g, b, a;
    float sow, tow;
};

// Pixels that may be written: minX <= x < maxX, minY <= y < maxY.
struct ClipRect
{
    int minX, minY, maxX, maxY;
};

// Where fragments go: the render buffer, its size, the pipeline and the texture memory.
struct RenderTarget
{
    std::uint16_t* pixels;
    int width;
    int height;
    ClipRect clip;
    const PixelPipeline* pipeline;
    const TextureMemory* textures;
    // The combine reads a texture and one is chosen.
    bool textured;
};

// Fills triangles by the top-left rule at pixel centres; lines one pixel wide by a DDA over
// the longer axis; a point as the one pixel under it.
class SoftwareRasterizer
{
  public:
    static void triangle(const RenderTarget& target, const CoreVertex& a, const CoreVertex& b,
                         const CoreVertex& c);
    // A convex polygon as a fan around its first vertex.
    static void polygon(const RenderTarget& target, int count, const CoreVertex* vertices);
    static void line(const RenderTarget& target, const CoreVertex& a, const CoreVertex& b);
    static void point(const RenderTarget& target, const CoreVertex& a);
};
