/*
 * Runs the Quasmir scene on the recording rasterizer with a performance counter that moves forward
 * by countsPerFrame on every read, so at 100 counts of 6000 a second each reading is 1/60 s later.
 * SetUp installs this clock after the base fixture and the settings resets. TearDown stops and
 * frees any scene before it resets the shared scene state and then the base fixture.
 */
#pragma once
#include "CornerPool.h"
#include "GradientNoise.h"
#include "MarvaneElements.h"
#include "NebulaColour.h"
#include "OverlayList.h"
#include "QuasmirFixture.h"
#include "QuasmirScene.h"

#include <windows.h>

// The scene on the recording rasterizer with a stepped performance clock: every frame lasts
// countsPerFrame counts of a 6000-count-per-second counter (60 frames per second by default).
class QuasmirSceneTest : public QuasmirTest
{
  protected:
    static constexpr long long countsPerSecond = 6000;
    // Static so that the plain function steppedCounter can reach it; SetUp resets both counters
    // because they outlive each test.
    static inline long long countsPerFrame = 100;
    static inline long long steppedCount = 0;

    static long long steppedCounter()
    {
        steppedCount += countsPerFrame;
        return steppedCount;
    }

    void SetUp() override
    {
        QuasmirTest::SetUp();
        for (SettingsGroup* group :
             {static_cast<SettingsGroup*>(app->global), static_cast<SettingsGroup*>(app->nebula),
              static_cast<SettingsGroup*>(app->marvaneScene)})
            group->resetDefaults();
        resetMarvaneElements();
        steppedCount = 0;
        countsPerFrame = 100;
        setPerformanceClock(steppedCounter, countsPerSecond);
    }

    void TearDown() override
    {
        // A started scene is stopped before it is freed; tests that never start one leave it null.
        if (scene)
            scene->stop();
        scene.reset();
        resetOverlayList();
        // Puts the process back at normal priority so that a later test starts from there.
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        resetMarvaneElements();
        resetCornerPool();
        resetNoiseTables();
        resetNebulaColour();
        QuasmirTest::TearDown();
    }

    void startScene()
    {
        scene = std::make_unique<QuasmirScene>(&rasterizer);
        scene->start(nullptr);
    }

    // One frame's calls, from a fresh record.
    void frame()
    {
        rasterizer.forgetCalls();
        scene->frame(nullptr, nullptr);
    }

    std::unique_ptr<QuasmirScene> scene;
};
