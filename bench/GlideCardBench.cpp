// Times the stand-in Glide card alone, without a window or a plug-in: frames a second and the
// processor time a frame takes over all its threads, for the kinds of drawing the scenes do.
// Run under Wine: wine build/release/bin/glide_card_bench.exe
#include "GlideCore.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {
constexpr int width = 1024;
constexpr int height = 768;
constexpr int frames = 60;
constexpr int spriteCount = 5000;
constexpr int spriteSide = 32;
constexpr int smallQuadCount = 20000;
constexpr int smallQuadSide = 8;
constexpr int textureSide = 64;

// Converts a performance-counter difference to seconds: ticks divided by ticks a second.
double seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// User and kernel time of every thread of the process, in seconds.
double processorSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto value = [](const FILETIME& t) {
        // FILETIME holds 100-nanosecond units split into two 32-bit halves, so the joined 64-bit
        // count times 1e-7 is seconds.
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) * 1e-7;
    };
    return value(kernel) + value(user);
}

CoreVertex corner(float x, float y, float s, float t, float oow, float grey)
{
    // The texture coordinates are multiplied by oow before they go into the vertex, so the card
    // gets s/w and t/w rather than s and t.
    return {x, y, oow, grey, grey, grey, 255.0f, s * oow, t * oow};
}

// The two left corners take oowLeft and the two right corners take oowRight, and texture
// coordinates run from 0 to 256 across the square.
void quad(GlideCore& card, float x, float y, float side, float grey, float oowLeft, float oowRight)
{
    const CoreVertex v[4] = {corner(x, y, 0, 0, oowLeft, grey),
                             corner(x + side, y, 256, 0, oowRight, grey),
                             corner(x + side, y + side, 256, 256, oowRight, grey),
                             corner(x, y + side, 0, 256, oowLeft, grey)};
    card.drawPolygon(4, v);
}

// The quad with its top right corner cut off a third of a pixel in, as the near plane cuts one:
// five vertices, filled as one polygon.
void cutQuad(GlideCore& card, float x, float y, float side, float grey)
{
    // The cut moves the texture coordinates in proportion: with side 8, 256 × 0.3 / 8 = 9.6, so
    // the second vertex has s = 246.4 and the third has t = 9.6.
    constexpr float cut = 0.3f;
    const CoreVertex v[5] = {corner(x, y, 0, 0, 1.0f, grey),
                             corner(x + side - cut, y, 256 - 256 * cut / side, 0, 1.0f, grey),
                             corner(x + side, y + cut, 256, 256 * cut / side, 1.0f, grey),
                             corner(x + side, y + side, 256, 256, 1.0f, grey),
                             corner(x, y + side, 0, 256, 1.0f, grey)};
    card.drawPolygon(5, v);
}

void useTexture(GlideCore& card)
{
    std::vector<std::uint16_t> texels(textureSide * textureSide);
    for (int i = 0; i < textureSide * textureSide; ++i)
        texels[static_cast<size_t>(i)] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
    const TextureShape shape = {textureSide, textureSide, TexelRgb565};
    // The texture is downloaded into slot 0 and made the source once, from main, so every textured
    // workload samples this same texture.
    card.textures.download(0, shape, texels.data());
    card.textures.setSource(0, shape);
}

void blend(GlideCore& card, int source, int destination)
{
    card.pipeline.state.blendSource = source;
    card.pipeline.state.blendDestination = destination;
}

void texturing(GlideCore& card, bool on)
{
    // With texturing on, the texture is the source, scaled by the other input. With it off, the
    // iterated colour passes through alone.
    card.pipeline.state.colour =
        on ? CombineSetting{CombineScaleOther, FactorLocal, LocalIterated, SourceTexture}
           : CombineSetting{CombineLocal, FactorZero, LocalIterated, SourceIterated};
}

void clearOnly(GlideCore& card)
{
    card.clear(0xFF102030u, true);
}

// Squares of light added over black, spread over the picture as quad_bench spreads them.
void scatteredQuads(GlideCore& card, int count, int side, float grey, bool textured)
{
    card.clear(0xFF000000u, true);
    texturing(card, textured);
    // One-one blending adds each square onto what is already there, so overlapping squares get
    // brighter instead of covering each other.
    blend(card, BlendValueOne, BlendValueOne);
    for (int i = 0; i < count; ++i)
        quad(card, static_cast<float>(i * 37 % (width - side)),
             static_cast<float>(i * 53 % (height - side)), static_cast<float>(side), grey, 1.0f,
             1.0f);
}

void cutQuads(GlideCore& card)
{
    card.clear(0xFF000000u, true);
    texturing(card, false);
    blend(card, BlendValueOne, BlendValueOne);
    for (int i = 0; i < smallQuadCount; ++i)
        cutQuad(card, static_cast<float>(i * 37 % (width - smallQuadSide)),
                static_cast<float>(i * 53 % (height - smallQuadSide)),
                static_cast<float>(smallQuadSide), 20.0f);
}

void sprites(GlideCore& card)
{
    scatteredQuads(card, spriteCount, spriteSide, 40.0f, true);
}

void smallQuads(GlideCore& card)
{
    scatteredQuads(card, smallQuadCount, smallQuadSide, 20.0f, false);
}

// A textured sky over the whole picture, w growing across it, then a half-grey overlay.
void perspectiveSky(GlideCore& card)
{
    texturing(card, true);
    // A blend of one and zero replaces the picture, so the sky needs no clear beforehand.
    blend(card, BlendValueOne, BlendValueZero);
    // oow goes from 1.0 on the left to 0.2 on the right, so the right edge is five times as far
    // away. Texture coordinates up to 2048 span many lengths of the 64-texel texture.
    const CoreVertex v[4] = {corner(0, 0, 0, 0, 1.0f, 255), corner(width, 0, 2048, 0, 0.2f, 255),
                             corner(width, height, 2048, 2048, 0.2f, 255),
                             corner(0, height, 0, 2048, 1.0f, 255)};
    card.drawPolygon(4, v);
    texturing(card, false);
    blend(card, BlendValueOtherColour, BlendValueZero);
    quad(card, 0, 0, width, 128.0f, 1.0f, 1.0f);
}

// A workload is the name printed for it and a function that draws one frame on the card.
struct Workload
{
    const char* what;
    void (*frame)(GlideCore& card);
};

// The workloads run in this order, 60 frames each, on the same card, so state one leaves behind
// carries into the next unless that one sets it again.
constexpr Workload kWorkloads[] = {
    {"clear", clearOnly},
    {"5000 additive 32x32 textured sprites", sprites},
    {"20000 additive 8x8 quads", smallQuads},
    {"20000 of them with a corner cut off", cutQuads},
    {"perspective sky and overlay", perspectiveSky},
};
} // namespace

int main()
{
    GlideCore card;
    card.open(nullptr, width, height);
    card.cardShown = false;
    // The alpha test is set once here and stays on for every workload.
    card.pipeline.state.alphaTestFunction = CompareGreater;
    card.pipeline.state.alphaTestReference = 5;
    useTexture(card);
    for (const Workload& w : kWorkloads) {
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        // Process time counts all threads, so it can exceed the wall time when the card draws on
        // several threads.
        const double busyBefore = processorSeconds();
        QueryPerformanceCounter(&start);
        for (int i = 0; i < frames; ++i) {
            w.frame(card);
            card.swap();
        }
        QueryPerformanceCounter(&end);
        const double busy = processorSeconds() - busyBefore;
        // The processor figure is busy seconds over 60 frames: for example, 1.2 s busy gives 20 ms
        // a frame.
        std::printf("%-40s at %d x %d: %7.1f frames/s, %7.2f ms of processor time a frame\n",
                    w.what, width, height, frames / seconds(start, end), busy * 1000.0 / frames);
    }
    // The card is closed only after the last workload has finished.
    card.close();
    return 0;
}
