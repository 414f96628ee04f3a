#pragma once
#include "ApplicationObject.h"
#include "Colour.h"
#include "EffectNode.h"
#include "FrameTimer.h"
#include "NeighbourTable.h"
#include "QuasmirNodes.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "ScriptedRandom.h"
#include "ShockParticle.h"
#include "SinCosTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// rand() values that give the unit random numbers 0, 0.5 and 1 (and so the signed ones 1,
// about 0 and -1).
constexpr int randLow = 0;
constexpr int randMiddle = 16383;
constexpr int randHigh = 32767;

// Every test starts from empty node lists with a fresh neighbour table, colourGain 1, a clock
// at T = 1 s with 1/60 s frames, random values of one half and the Quasmir settings at their
// defaults; the rasterizer looks along +z.
class QuasmirTest : public testing::Test
{
  protected:
    static constexpr float frameStep = 1.0f / 60.0f;

    void SetUp() override
    {
        resetQuasmirNodes();
        resetFrameTimer();
        resetRastbaseState();
        buildSinCosTables();
        scriptRandom({randMiddle});
        app = std::make_unique<ApplicationObject>();
        app->quasmir->resetDefaults();
        app->display->resetDefaults();
        ApplicationObject::current = app.get();
        colourGain = 1.0f;
        frameTimer.sceneTime = 1.0;
        frameTimer.frameDelta = frameStep;
        quasmirNodes.neighbours = new NeighbourTable;
        buildRingDirections();
        const Vec3 eye = {0.0f, 0.0f, 0.0f};
        const Vec3 target = {0.0f, 0.0f, 1.0f};
        const Vec3 up = {0.0f, 1.0f, 0.0f};
        rasterizer.setCamera(&eye, &target, &up, 90.0f, 1.0f, 5100.0f);
        rasterizer.forgetCalls();
    }

    void TearDown() override
    {
        resetQuasmirNodes();
        setRandomSource(nullptr);
        resetFrameTimer();
        resetRastbaseState();
        ApplicationObject::current = nullptr;
        app.reset();
    }

    static void stepClock(float dt = frameStep)
    {
        frameTimer.frameDelta = dt;
        frameTimer.sceneTime += dt;
    }

    QuasmirSettings& settings() { return *app->quasmir; }

    std::vector<std::string> callNames() const
    {
        std::vector<std::string> names;
        for (const RecordedCall& call : rasterizer.calls)
            names.push_back(call.name);
        return names;
    }

    std::vector<const RecordedCall*> callsNamed(const char* name) const
    {
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.name == name)
                found.push_back(&call);
        }
        return found;
    }

    std::unique_ptr<ApplicationObject> app;
    RecordingRasterizer rasterizer{1024, 768};
};

// The nodes of a list in list order, as the given kind.
template <class Kind> std::vector<Kind*> nodesOf(EffectNode* list)
{
    std::vector<Kind*> nodes;
    for (; list; list = list->next)
        nodes.push_back(static_cast<Kind*>(list));
    return nodes;
}

inline bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
