// Prints how many quads a second a rasterizer plug-in draws (the OpenGL one unless another is
// named), loaded as the saver loads it.
// Run under Wine on a display: wine build/release/bin/quad_bench.exe [mv_d3d_rast.dll]
#include "ApplicationObject.h"
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"

#include <cstdio>
#include <vector>
#include <windows.h>

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 60;
constexpr int kQuadCounts[] = {1000, 5000, 20000};
constexpr int kSpriteTexture = 901;
constexpr float kQuadSide = 8.0f;
constexpr float kSpriteSide = 32.0f;

template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    // This version does not check the module; main returns before it is called if LoadLibraryA
    // failed.
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

double seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

// Corners of `count` squares spread over the window, made once before timing.
std::vector<Vertex> squares(int count, float side)
{
    std::vector<Vertex> corners;
    // Each square takes four corners, so the vector holds count × 4 vertices.
    corners.reserve(static_cast<size_t>(count) * 4);
    const float offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < count; ++i) {
        // For example, with i = 1 and side 8 the square's corners are (37, 53), (45, 53), (45, 61)
        // and (37, 61).
        const float x = static_cast<float>((i * 37) % (kWidth - static_cast<int>(side)));
        const float y = static_cast<float>((i * 53) % (kHeight - static_cast<int>(side)));
        for (const auto& offset : offsets)
            corners.push_back({x + offset[0] * side, y + offset[1] * side, 0, 0.02f, 0.03f, 0.05f,
                               1, offset[0], offset[1]});
    }
    return corners;
}

double framesPerSecond(RasterizerBase& r, const std::vector<Vertex>& corners, bool textured)
{
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Every frame repeats the full state setup: clear, 2D projection, one-one blend, then the
        // texture selected or disabled.
        r.clear(true, 0, 0, 0, 1, false, 1);
        r.set2DProjection(0, 1, 0, 1, 0, 0);
        r.setBlend(BlendOne, BlendOne);
        if (textured)
            r.selectTexture(0, kSpriteTexture, TextureModulate);
        else
            r.disable(FeatureTexture2D);
        r.beginPrimitives(PrimitiveQuads);
        // The loop moves four vertices at a time, one quad for each group of four.
        for (size_t i = 0; i < corners.size(); i += 4) {
            if (textured)
                r.drawTexturedQuad(&corners[i], &corners[i + 1], &corners[i + 2], &corners[i + 3]);
            else
                r.drawQuad(&corners[i], &corners[i + 1], &corners[i + 2], &corners[i + 3]);
        }
        r.endPrimitives();
        r.endFrame();
    }
    QueryPerformanceCounter(&end);
    // The result is frames per second: 60 frames divided by the elapsed seconds.
    return kFrames / seconds(start, end);
}

void createSpriteTexture(RasterizerBase& r)
{
    Image image;
    image.initImage(32, 32, ImageType8);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelChannel0(x, y, (x ^ y) * 8);
    r.createTexture(kSpriteTexture, MipSingleLevel + 1, &image, WrapClamp, WrapClamp, FilterLinear,
                    FilterLinearMipmapLinear);
}

void report(const char* what, int count, double fps)
{
    // Millions of quads a second is fps × count / 1e6: for example, 120 frames a second of 20000
    // quads gives 2.40.
    std::printf("%-28s %6d quads: %7.1f frames/s, %6.2f million quads/s\n", what, count, fps,
                fps * count / 1e6);
}
} // namespace

int main(int argc, char** argv)
{
    const char* pluginName = argc > 1 ? argv[1] : "mv_ogl_rast.dll";
    HMODULE plugin = LoadLibraryA(pluginName);
    if (!plugin) {
        std::printf("%s not found beside the benchmark\n", pluginName);
        // The program exits with 2 when the plug-in cannot be loaded.
        return 2;
    }
    auto create = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    auto destroy = exportOf<FreeRasterizerProc>(plugin, freeRasterizerExport);
    ApplicationObject settings;
    HWND window = CreateWindowExA(0, "STATIC", "opengl bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                  kHeight, nullptr, nullptr, nullptr, nullptr);
    RasterizerBase* rasterizer = create(&settings);
    // The rasterizer is opened on the window before its description is read or anything is drawn.
    rasterizer->open(window);
    std::printf("%s\n", rasterizer->getDescription());
    for (int count : kQuadCounts)
        report("additive 8x8 quads", count,
               framesPerSecond(*rasterizer, squares(count, kQuadSide), false));
    // The texture is created only after the untextured runs, just before the sprite run that
    // selects it.
    createSpriteTexture(*rasterizer);
    report("additive 32x32 sprites", 5000,
           framesPerSecond(*rasterizer, squares(5000, kSpriteSide), true));
    // Teardown runs in reverse order: close the device, free the rasterizer through the plug-in,
    // then destroy the window.
    rasterizer->close();
    destroy(rasterizer);
    DestroyWindow(window);
    return 0;
}
