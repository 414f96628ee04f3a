// Times the Quasmir scene: the star field's node drivers (update and draw) per frame on the
// recording rasterizer and on one that drops every draw, at the default and the largest
// settings; then whole frames per second through a plug-in (OpenGL unless another is named) in a
// 1024 x 768 window.
// Run under Wine on a display: wine build/release/bin/quasmir_scene_bench.exe [mv_gl3x_rast.dll]
#include "ApplicationObject.h"
#include "BenchRasterizer.h"
#include "BenchSupport.h"
#include "ChaseCamera.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "NeighbourTable.h"
#include "QuasmirNodes.h"
#include "QuasmirScene.h"
#include "RecordingRasterizer.h"
#include "ShockParticle.h"
#include "SinCosTables.h"
#include "StarField.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr int warmUpFrames = 3600; // a minute: supernovae, meteors and the disk under way
constexpr int timedFrames = 600;
constexpr float frameStep = 1.0f / 60.0f;
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;

// Each row is one set of star-field settings; the name is printed, and the other values go into
// the application's Quasmir settings.
struct FieldSettings
{
    const char* name;
    int maximumStars;
    int neighbours;
    float neighbourDistance;
    int supernovaPeriod;
    int diskDensity;
};

constexpr FieldSettings settingSets[] = {
    {"default", 175, 3, 7.5f, 60, 100},
    {"largest", 512, 5, 30.0f, 0, 1000},
};

void apply(ApplicationObject& app, const FieldSettings& f)
{
    QuasmirSettings& q = *app.quasmir;
    // Restoring the defaults first means any setting not listed here comes from the defaults
    // rather than from the previous row.
    q.resetDefaults();
    q.maximumNumberOfStars = f.maximumStars;
    q.numberOfNeighbours = f.neighbours;
    q.distanceToNeighbours = f.neighbourDistance;
    q.supernovaPeriod = f.supernovaPeriod;
    q.accretionDiskDensity = f.diskDensity;
}

int allNodes()
{
    const QuasmirNodes& q = quasmirNodes;
    int total = 0;
    // The total adds up all eleven node lists, including particles and flashes, not just the
    // stars.
    for (const EffectNode* list :
         {q.stars, q.neighbourPulses, q.supernovae, q.novaMeteors, q.meteorSparks,
          q.blackHoleFlashes, q.shockParticles, q.shockTrails, q.diskParticles, q.starDiskParticles,
          q.jetParticles})
        total += countNodes(list);
    return total;
}

void fieldFrame(RasterizerBase& rasterizer)
{
    // A fixed 1/60 s step keeps every run on the same schedule whatever the machine's speed.
    frameTimer.frameDelta = frameStep;
    frameTimer.sceneTime += frameStep;
    const Vec3 eye = {82.5f, 0.0f, 0.0f};
    const Vec3 centre = {0.0f, 0.0f, 0.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    rasterizer.setCamera(&eye, &centre, &up, 63.5f, 1.1f, 65536.0f);
    // The order within a frame is field nodes, then black-hole nodes, then the chase camera.
    frameFieldNodes(&rasterizer);
    frameBlackHoleNodes(&rasterizer);
    updateChaseCamera();
}

void timeField(const FieldSettings& f, RasterizerBase& rasterizer, RecordingRasterizer* recorder,
               const char* on)
{
    // A new NeighbourTable is made after the reset, and the ring directions are rebuilt before any
    // frame runs.
    resetQuasmirNodes();
    quasmirNodes.neighbours = new NeighbourTable;
    buildRingDirections();
    // Scene time goes back to zero and rand is seeded with 1, so both rasterizers run an identical
    // history through the 3600 warm-up frames.
    frameTimer.sceneTime = 0.0;
    std::srand(1);
    for (int i = 0; i < warmUpFrames; ++i) {
        fieldFrame(rasterizer);
        if (recorder)
            recorder->forgetCalls();
    }
    size_t calls = 0;
    double start = nowSeconds();
    for (int i = 0; i < timedFrames; ++i) {
        fieldFrame(rasterizer);
        if (recorder) {
            calls += recorder->calls.size();
            recorder->forgetCalls();
        }
    }
    double perFrame = (nowSeconds() - start) / timedFrames;
    std::printf("%-8s settings, %-22s %5d stars, %6d nodes: %7.3f ms a frame", f.name, on,
                quasmirNodes.starCount, allNodes(), perFrame * 1000.0);
    if (recorder)
        std::printf(", %zu device calls a frame", calls / timedFrames);
    std::printf("\n");
}

std::unique_ptr<SceneHost> makeQuasmirScene(RasterizerBase* rasterizer)
{
    return std::make_unique<QuasmirScene>(rasterizer);
}

void timePlugin(ApplicationObject& app, const char* pluginName, const FieldSettings& f)
{
    // Both the Quasmir nodes and the Marvane elements are cleared before the settings are applied,
    // because printPluginFrameRate expects the lists reset and the settings set.
    resetQuasmirNodes();
    resetMarvaneElements();
    apply(app, f);
    char label[64];
    std::snprintf(label, sizeof label, "%-8s settings", f.name);
    printPluginFrameRate(app, pluginName, label, makeQuasmirScene);
}
} // namespace

int main(int argc, char** argv)
{
    const char* pluginName = benchPluginName(argc, argv);
    ApplicationObject app;
    ApplicationObject::current = &app;
    buildSinCosTables();
    RecordingRasterizer recorder(windowWidth, windowHeight);
    BenchRasterizer dropper;
    for (const FieldSettings& f : settingSets) {
        // timeField reads only the row's name, so the settings must already be in app when it
        // runs.
        apply(app, f);
        timeField(f, recorder, &recorder, "recording rasterizer");
        timeField(f, dropper, nullptr, "draws dropped");
    }
    for (const FieldSettings& f : settingSets)
        timePlugin(app, pluginName, f);
    // Both sets of lists are cleared, and the current application pointer is dropped, before app
    // is destroyed.
    resetQuasmirNodes();
    resetMarvaneElements();
    ApplicationObject::current = nullptr;
    return 0;
}
