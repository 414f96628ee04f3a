#include "SceneFactory.h"
#include "ApplicationObject.h"
#include "MarvaneScene.h"
#include "QuasmirScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
enum class Runner
{
    marvane,
    quasmir,
};

struct FactoryCase
{
    const char* command;
    int stored;
    Runner expected;
};

// The saver's own scene factory: what "Active Screen Saver" and the scene digit choose is the
// runner the run gets.
const FactoryCase factoryCases[] = {
    {"/s", 0, Runner::marvane},
    {"/s", 1, Runner::quasmir},
    {"/s1", 0, Runner::quasmir},
    {"/s0", 1, Runner::marvane},
};

Runner runnerOf(SceneHost* scene)
{
    if (dynamic_cast<MarvaneScene*>(scene))
        return Runner::marvane;
    EXPECT_NE(dynamic_cast<QuasmirScene*>(scene), nullptr);
    return Runner::quasmir;
}

constexpr int seedCount = 32;

struct RunnerCount
{
    int marvane = 0;
    int quasmir = 0;
};

// The runners a preview gets with "Active Screen Saver" `stored`, the random source seeded
// seedCount ways. The seeds lie far apart: the first number after nearby small seeds is small
// every time.
RunnerCount runnersOverSeeds(ApplicationObject& app, int stored)
{
    app.global->activeScreenSaver = stored;
    RunnerCount count;
    for (int i = 0; i < seedCount; ++i) {
        std::srand(1u + 1000u * static_cast<unsigned>(i));
        std::unique_ptr<SceneHost> scene(createScene(nullptr, nullptr));
        ++(runnerOf(scene.get()) == Runner::marvane ? count.marvane : count.quasmir);
    }
    return count;
}
} // namespace

TEST(SceneFactory, TheChosenSceneIsTheRunnerMade)
{
    ApplicationObject app;
    ApplicationObject::current = &app;
    app.saverMode = true;
    for (const FactoryCase& c : factoryCases) {
        app.global->activeScreenSaver = c.stored;
        std::unique_ptr<SceneHost> scene(createScene(nullptr, c.command));
        ASSERT_NE(scene, nullptr) << c.command;
        EXPECT_EQ(runnerOf(scene.get()), c.expected) << c.command << " with " << c.stored;
    }
    ApplicationObject::current = nullptr;
}

// The random source seeded many ways: in the settings program's live preview the stored choice
// always holds, while the same seeds toss both ways in the Display Properties preview.
TEST(SceneFactory, TheSettingsPreviewShowsTheStoredSceneWhateverTheRandomSource)
{
    ApplicationObject app;
    ApplicationObject::current = &app;
    app.previewMode = true;
    const RunnerCount tossed = runnersOverSeeds(app, 0);
    EXPECT_GT(tossed.marvane, 0);
    EXPECT_GT(tossed.quasmir, 0);
    app.previewMode = false;
    app.configureMode = true;
    EXPECT_EQ(runnersOverSeeds(app, 0).marvane, seedCount);
    EXPECT_EQ(runnersOverSeeds(app, 1).quasmir, seedCount);
    ApplicationObject::current = nullptr;
}
