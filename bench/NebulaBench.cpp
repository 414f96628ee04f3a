// Times the nebula's cloud passes and one frame of its drawing, on a rasterizer that draws
// nothing: what is measured is the noise, the refinement and the walk over the sky.
#include "ApplicationObject.h"
#include "BenchRasterizer.h"
#include "FrameTimer.h"
#include "Nebula.h"

#include <windows.h>

#include <cstdio>
#include <memory>

namespace {
constexpr int frameRuns = 500;
constexpr float frameStep = 1.0f / 60.0f;

double nowSeconds()
{
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void useDetails(ApplicationObject& app, int initialDetail, int finalDetail)
{
    app.nebula->initialCloudDetail = initialDetail;
    app.nebula->finalCloudDetail = finalDetail;
}

// The constructor runs the whole initial pass.
void timeInitialPass(ApplicationObject& app, BenchRasterizer& rasterizer, int detail)
{
    useDetails(app, detail, detail);
    double start = nowSeconds();
    Nebula sky(&rasterizer);
    double seconds = nowSeconds() - start;
    int side = sky.initialSide();
    std::printf("initial pass, detail %d (%d x %d, %d texels): %.1f ms\n", detail, side, side,
                side * side * Nebula::leafCount, seconds * 1000.0);
}

// The budget is held at its ceiling, as on a fast machine.
void timeFullRefinement(ApplicationObject& app, BenchRasterizer& rasterizer, int detail)
{
    useDetails(app, 0, detail);
    Nebula sky(&rasterizer);
    int steps = 0;
    double start = nowSeconds();
    while (!sky.finalDone()) {
        sky.refineNebula();
        ++steps;
    }
    double seconds = nowSeconds() - start;
    int side = sky.finalSide();
    std::printf("full refinement, detail %d (%d x %d, %d texels): %.1f ms in %d steps, "
                "%.2f ms a step\n",
                detail, side, side, side * side * Nebula::leafCount, seconds * 1000.0, steps,
                seconds * 1000.0 / steps);
}

void timeFrames(ApplicationObject& app, BenchRasterizer& rasterizer)
{
    useDetails(app, 0, 0);
    Nebula sky(&rasterizer);
    double start = nowSeconds();
    for (int i = 0; i < frameRuns; ++i) {
        frameTimer.sceneTime += frameStep;
        sky.orbitCamera();
        sky.drawNebula();
    }
    double seconds = nowSeconds() - start;
    std::printf("one frame of nebula drawing (32 stars a leaf, no refinement): %.3f ms\n",
                seconds * 1000.0 / frameRuns);
}

// A frame rate above 35 keeps the refinement budget growing to its ceiling.
void holdFastFrameRate()
{
    frameTimer.frameCounter = 100;
    frameTimer.realTime = 10.0;
    frameTimer.ring[99 % FrameTimerState::ringSize] = {99, 10.0 - 1.0 / 60.0};
}
} // namespace

int main()
{
    auto app = std::make_unique<ApplicationObject>();
    ApplicationObject::current = app.get();
    app->saverMode = true;
    app->nebula->starDensity = 32;
    app->nebula->showNebula = 1;
    app->global->showNebulaRefinementProgress = 0;
    BenchRasterizer rasterizer;
    holdFastFrameRate();

    timeInitialPass(*app, rasterizer, 0);
    timeInitialPass(*app, rasterizer, 1);
    timeFullRefinement(*app, rasterizer, 2);
    timeFullRefinement(*app, rasterizer, 3);
    timeFrames(*app, rasterizer);
    ApplicationObject::current = nullptr;
    return 0;
}
