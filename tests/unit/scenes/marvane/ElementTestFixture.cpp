/*
 * Implements the shared fixture: a scripted rand() source for the scene, and the set-up and
 * tear-down that give each test fresh lists, clock, rasterizer state, tables and default settings.
 */
#include "ElementTestFixture.h"

#include "Colour.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RastbaseState.h"
#include "SceneRandom.h"
#include "SinCosTables.h"

namespace {
std::vector<int> script;
// Counts every draw, including those past the end of the script, so randomDraws also counts
// fallback draws.
size_t scriptPosition = 0;
int scriptFallback = 16383;
constexpr int randRange = 32768;

int scriptedRand()
{
    if (scriptPosition < script.size())
        return script[scriptPosition++];
    ++scriptPosition;
    return scriptFallback;
}

int countingRand()
{
    // Shares the draw counter, so the nth draw returns n mod 32768 and randomDraws still counts
    // draws.
    return static_cast<int>(scriptPosition++ % randRange);
}
} // namespace

void scriptRandom(std::initializer_list<int> values, int fallback)
{
    script.assign(values);
    // Restarting at 0 makes the count from randomDraws start afresh with each script.
    scriptPosition = 0;
    scriptFallback = fallback;
    setRandomSource(scriptedRand);
}

void scriptCountingRandom()
{
    scriptPosition = 0;
    setRandomSource(countingRand);
}

int randomDraws()
{
    return static_cast<int>(scriptPosition);
}

void ElementTest::SetUp()
{
    resetMarvaneElements();
    resetFrameTimer();
    resetRastbaseState();
    buildSinCosTables();
    // An empty script: every draw gives 16383 until a test scripts its own.
    scriptRandom({});
    app = std::make_unique<ApplicationObject>();
    for (SettingsGroup* group :
         {static_cast<SettingsGroup*>(app->audio), static_cast<SettingsGroup*>(app->display),
          static_cast<SettingsGroup*>(app->global), static_cast<SettingsGroup*>(app->quasmir),
          static_cast<SettingsGroup*>(app->marvaneScene), static_cast<SettingsGroup*>(app->nebula)})
        group->resetDefaults();
    ApplicationObject::current = app.get();
    // A nonzero scene time, since snapshots are not taken at time 0.
    frameTimer.sceneTime = 1.0;
    frameTimer.frameDelta = frameStep;
}

void ElementTest::TearDown()
{
    resetMarvaneElements();
    setRandomSource(nullptr);
    resetFrameTimer();
    resetRastbaseState();
    // The current pointer is cleared before the application it points to is destroyed.
    ApplicationObject::current = nullptr;
    app.reset();
}

void ElementTest::stepClock(float dt)
{
    frameTimer.frameDelta = dt;
    frameTimer.sceneTime += dt;
}

void ElementTest::lookAlongZ()
{
    const Vec3 eye = {0.0f, 0.0f, 0.0f};
    const Vec3 target = {0.0f, 0.0f, 1.0f};
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    rasterizer.setCamera(&eye, &target, &up, 90.0f, 1.0f, 5100.0f);
    rasterizer.forgetCalls();
}

std::vector<std::string> ElementTest::callsNamed(const char* name) const
{
    std::vector<std::string> found;
    for (const RecordedCall& call : rasterizer.calls)
        if (call.name == name)
            found.push_back(call.describe());
    return found;
}

std::vector<SceneElement*> listed(SceneElement* list)
{
    std::vector<SceneElement*> elements;
    for (; list; list = list->next)
        elements.push_back(list);
    return elements;
}
