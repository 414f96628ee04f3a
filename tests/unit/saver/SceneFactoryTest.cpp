#include "SceneFactory.h"
#include "ApplicationObject.h"
#include "MarvaneScene.h"
#include "QuasmirScene.h"

#include <gtest/gtest.h>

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
