/*
 * Loads a rasterizer plug-in through its two exported entry points, opens a popup window, and
 * times 300 frames of a scene built by the caller's factory on that plug-in. It then prints the
 * frame rate together with the device description. Timing uses the performance counter, read
 * through nowSeconds. The scene is destroyed before the plug-in's rasterizer is freed and before
 * the window goes.
 */
#include "BenchSupport.h"

#include "ApplicationObject.h"
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"
#include "SceneHost.h"

#include <cstdio>
#include <string>

namespace {
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;
constexpr int pluginFrames = 300;

// The description is read while the device is open.
double framesPerSecond(SceneHost& scene, RasterizerBase* rasterizer, HWND window,
                       std::string* description)
{
    scene.start(window);
    *description = rasterizer->getDescription();
    SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
    double start = nowSeconds();
    for (int i = 0; i < pluginFrames; ++i)
        scene.frame(window, nullptr);
    double seconds = nowSeconds() - start;
    scene.stop();
    // The result is in frames per second: for example, 300 frames in 5 seconds gives 60.
    return pluginFrames / seconds;
}
} // namespace

const char* benchPluginName(int argc, char** argv)
{
    // Without an argument the benchmark uses the OpenGL plug-in's file name.
    return argc > 1 ? argv[1] : "mv_ogl_rast.dll";
}

double nowSeconds()
{
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // The counter divided by its frequency gives seconds from an arbitrary origin, so only
    // differences between two readings mean anything.
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void printPluginFrameRate(ApplicationObject& app, const char* pluginName, const char* label,
                          SceneMaker makeScene)
{
    HMODULE plugin = LoadLibraryA(pluginName);
    auto create = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    auto destroy = exportOf<FreeRasterizerProc>(plugin, freeRasterizerExport);
    // A library that failed to load also ends up here, because exportOf returns null for a null
    // module.
    if (!create || !destroy) {
        std::printf("%s not found beside the benchmark\n", pluginName);
        return;
    }
    HWND window = CreateWindowExA(0, "STATIC", "scene bench", WS_POPUP | WS_VISIBLE, 0, 0,
                                  windowWidth, windowHeight, nullptr, nullptr, nullptr, nullptr);
    RasterizerBase* rasterizer = create(&app);
    std::string description;
    double fps;
    {
        std::unique_ptr<SceneHost> scene = makeScene(rasterizer);
        fps = framesPerSecond(*scene, rasterizer, window, &description);
    }
    std::printf("%s through %s at %d x %d: %.1f frames/s\n", label, description.c_str(),
                windowWidth, windowHeight, fps);
    destroy(rasterizer);
    DestroyWindow(window);
}
