/*
 * Sets up a Nebula test. Each test gets a fresh ApplicationObject made current, settings for a
 * small saver-mode nebula, a fixed-seed random sequence and a steady frame rate, then calls
 * build() once its own settings are in place. The rasterizer records every call, so tests read
 * back textures and text through callsNamed. The noise, colour, corner, frame timer and raster
 * state are reset both before and after each test, so no test starts from another's tables.
 */
#pragma once
#include "ApplicationObject.h"
#include "CornerPool.h"
#include "FrameTimer.h"
#include "GradientNoise.h"
#include "Nebula.h"
#include "NebulaColour.h"
#include "RastbaseState.h"
#include "RecordingRasterizer.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Random values that make the noise flat: everywhere lit (value 1) or everywhere black.
constexpr int litEverywhere = 0;
constexpr int blackEverywhere = 26214;

// The recording rasterizer, with the texts of drawTextDefault and the selection names kept in
// call order, and a count of the quads and points drawn while it was selecting.
class TextRecordingRasterizer : public RecordingRasterizer
{
  public:
    void drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                          const Vertex* d) override
    {
        // Counts only while the base class is in selection mode; the base still records the call
        // either way.
        drawsWhileSelecting += selectMode ? 1 : 0;
        RecordingRasterizer::drawTexturedQuad(a, b, c, d);
    }

    void drawPoint(const Vertex* a) override
    {
        drawsWhileSelecting += selectMode ? 1 : 0;
        RecordingRasterizer::drawPoint(a);
    }

    void loadName(int name) override
    {
        loadedNames.push_back(name);
        RecordingRasterizer::loadName(name);
    }

    void drawTextDefault(int fontId, float x, float y, const char* text) override
    {
        // The text is recorded here without calling the base, so calls and texts each grow by one
        // per text; the font id and position go in numbers.
        RecordedCall call;
        call.name = "drawTextDefault";
        call.numbers = {static_cast<float>(fontId), x, y};
        calls.push_back(call);
        texts.push_back(text);
    }

    std::vector<std::string> texts;
    std::vector<int> loadedNames;
    int drawsWhileSelecting = 0;
};

class NebulaFixture : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetAll();
        seedRandom(2024);
        ApplicationObject::current = &app;
        app.saverMode = true;
        app.nebula->showNebula = 1;
        app.nebula->nebulaBrightness = 100;
        app.nebula->starDensity = 32;
        app.nebula->initialCloudDetail = 0;
        app.nebula->finalCloudDetail = 1;
        app.global->showNebulaRefinementProgress = 0;
        app.display->motionBlurValue = 0;
        setFrameRate(60.0f);
    }

    void TearDown() override
    {
        // The nebula is destroyed first, while current still points at app and the random source
        // is still set.
        nebula.reset();
        ApplicationObject::current = nullptr;
        setRandomSource(nullptr);
        resetAll();
    }

    static void resetAll()
    {
        resetNoiseTables();
        resetNebulaColour();
        resetCornerPool();
        resetFrameTimer();
        resetRastbaseState();
    }

    // frameRate() answers this until the next change.
    static void setFrameRate(float rate)
    {
        // The ring entry for frame 99 lies 1/rate seconds before the current time of frame 100; at
        // 60 that is 10 - 0.016667, one frame apart.
        frameTimer.frameCounter = 100;
        frameTimer.realTime = 10.0;
        frameTimer.ring[99 % FrameTimerState::ringSize] = {99, 10.0 - 1.0 / rate};
    }

    Nebula& build()
    {
        // A second call builds the new Nebula before the old one is destroyed; the rasterizer's
        // recorded calls are kept, so tests that build again clear them themselves.
        nebula = std::make_unique<Nebula>(&rasterizer);
        return *nebula;
    }

    std::vector<const RecordedCall*> callsNamed(const char* name) const
    {
        // The pointers point into rasterizer.calls and hold only until that vector next grows or
        // is cleared.
        std::vector<const RecordedCall*> found;
        for (const RecordedCall& call : rasterizer.calls) {
            if (call.name == name)
                found.push_back(&call);
        }
        return found;
    }

    ApplicationObject app;
    TextRecordingRasterizer rasterizer;
    std::unique_ptr<Nebula> nebula;
};
