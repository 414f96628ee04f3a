// Times the Marvane scene: the element walkers' update and draw calls per frame on the recording
// rasterizer and on one that drops every draw, at the default and the largest counts; then whole
// frames per second through a plug-in (OpenGL unless another is named) in a 1024 x 768 window.
// Run under Wine on a display: wine build/release/bin/marvane_scene_bench.exe [mv_gl3x_rast.dll]
#include "ApplicationObject.h"
#include "BenchRasterizer.h"
#include "BenchSupport.h"
#include "CreatureTracker.h"
#include "Debris.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "MarvaneScene.h"
#include "MarvaneWalkers.h"
#include "Meteor.h"
#include "RecordingRasterizer.h"
#include "SinCosTables.h"
#include "Spinner.h"
#include "Trailer.h"
#include "Tubifex.h"
#include "Worm.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
constexpr int warmUpFrames = 600; // sparks, embers and chains reach their steady numbers
constexpr int timedFrames = 600;
constexpr float frameStep = 1.0f / 60.0f;
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;

// Each row sets how many of each element to create, and each row prints its own lines.
struct Counts
{
    const char* name;
    int trailers, spinners, meteors, worms, tubifex, debris;
};

constexpr Counts countSets[] = {
    {"default", 12, 2, 1, 4, 16, 60},
    {"largest", 20, 8, 8, 8, 25, 2000},
};

template <class Element> void create(int count)
{
    // The created elements are not kept here, and nothing in this file deletes them itself; each
    // run begins with resetMarvaneElements.
    for (int i = 0; i < count; ++i)
        new Element;
}

void createElements(const Counts& c)
{
    create<Trailer>(c.trailers);
    create<Worm>(c.worms);
    create<Spinner>(c.spinners);
    create<Debris>(c.debris);
    create<Meteor>(c.meteors);
    create<Tubifex>(c.tubifex);
    new CreatureTracker;
}

int allElements()
{
    const MarvaneElements& m = marvaneElements;
    int total = 0;
    // The count includes child lists such as sparks, embers and segments, so the total can far
    // exceed the counts that were created.
    for (const SceneElement* list :
         {m.trailers, m.trailerSparks, m.meteors, m.meteorEmbers, m.worms, m.wormSegments,
          m.tubifex, m.tubifexSegments, m.spinners, m.spinnerSatellites, m.spinnerTails, m.debris,
          m.creatureTrackers})
        total += countElements(list);
    return total;
}

void walkOneFrame(RasterizerBase& rasterizer)
{
    // A fixed step of 1/60 s makes the runs repeatable and independent of how fast the machine is.
    frameTimer.frameDelta = frameStep;
    frameTimer.sceneTime += frameStep;
    const Vec3 eye = {9.0f, 20.0f, 60.0f};
    const Vec3 centre = {0.0f, 0.0f, 0.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    // The camera is set again every frame with a 110 field of view, a near plane of 1 and a far
    // plane of 5100.
    rasterizer.setCamera(&eye, &centre, &up, 110.0f, 1.0f, 5100.0f);
    walkMarvaneElements(&rasterizer);
}

void timeWalkers(const Counts& c, RasterizerBase& rasterizer, RecordingRasterizer* recorder,
                 const char* on)
{
    // Resetting the lists and seeding rand with 1 before creating the elements gives both
    // rasterizers the same population and the same random sequence.
    resetMarvaneElements();
    std::srand(1);
    createElements(c);
    for (int i = 0; i < warmUpFrames; ++i) {
        walkOneFrame(rasterizer);
        // The recorder is emptied every frame so its list does not grow, and so warm-up calls are
        // not counted.
        if (recorder)
            recorder->forgetCalls();
    }
    size_t calls = 0;
    double start = nowSeconds();
    for (int i = 0; i < timedFrames; ++i) {
        walkOneFrame(rasterizer);
        if (recorder) {
            // Only calls made during the timed frames are added up.
            calls += recorder->calls.size();
            recorder->forgetCalls();
        }
    }
    double perFrame = (nowSeconds() - start) / timedFrames;
    std::printf("%-8s counts, %-22s %6d elements: %7.3f ms a frame", c.name, on, allElements(),
                perFrame * 1000.0);
    if (recorder)
        std::printf(", %zu device calls a frame", calls / timedFrames);
    std::printf("\n");
}

// This matches SceneMaker, so printPluginFrameRate can build the scene once it has the plug-in's
// rasterizer.
std::unique_ptr<SceneHost> makeMarvaneScene(RasterizerBase* rasterizer)
{
    return std::make_unique<MarvaneScene>(rasterizer);
}

void timePlugin(ApplicationObject& app, const char* pluginName, const Counts& c)
{
    // printPluginFrameRate needs the lists reset and the settings in place beforehand, so this
    // function does both before it calls it.
    resetMarvaneElements();
    MarvaneSceneSettings& s = *app.marvaneScene;
    s.trailers = c.trailers;
    s.spinners = c.spinners;
    s.meteors = c.meteors;
    s.worms = c.worms;
    s.tubifex = c.tubifex;
    s.debris = c.debris;
    char label[64];
    std::snprintf(label, sizeof label, "%-8s counts", c.name);
    printPluginFrameRate(app, pluginName, label, makeMarvaneScene);
}
} // namespace

int main(int argc, char** argv)
{
    const char* pluginName = benchPluginName(argc, argv);
    ApplicationObject app;
    // ApplicationObject::current points at app for the whole run and is cleared before app goes
    // out of scope.
    ApplicationObject::current = &app;
    // The sine and cosine tables are built once, before any element is walked.
    buildSinCosTables();
    RecordingRasterizer recorder(windowWidth, windowHeight);
    BenchRasterizer dropper;
    for (const Counts& c : countSets) {
        // For each count set, the recording run comes first, then the run where draws are dropped.
        timeWalkers(c, recorder, &recorder, "recording rasterizer");
        timeWalkers(c, dropper, nullptr, "draws dropped");
    }
    for (const Counts& c : countSets)
        timePlugin(app, pluginName, c);
    // The elements left over from the last plug-in run are cleared before main returns.
    resetMarvaneElements();
    ApplicationObject::current = nullptr;
    return 0;
}
