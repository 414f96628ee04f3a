#pragma once
#include "ApplicationObject.h"
#include "RecordingRasterizer.h"
#include "SceneElement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// rand() values the scene draws in order; once spent, every further draw gives `fallback`
// (16383: a unit random of one half, a signed unit random of nearly 0).
void scriptRandom(std::initializer_list<int> values, int fallback = 16383);
// Draw n gives n mod 32768: which draw an element got can be read back from what it became.
void scriptCountingRandom();
// How many scripted values have been drawn so far.
int randomDraws();

// Every test starts from empty lists, a stepped clock at T = 1 s with 1/60 s frames, the
// scripted random source, colourGain 1 and every settings group at its defaults.
class ElementTest : public testing::Test
{
  protected:
    static constexpr float frameStep = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Advances the clock by one frame (T += dt).
    void stepClock(float dt = frameStep);
    // The rasterizer looks along +z from the origin with y up: right (1, 0, 0), up (0, 1, 0).
    void lookAlongZ();
    std::vector<std::string> callsNamed(const char* name) const;

    RecordingRasterizer rasterizer{1024, 768};
    std::unique_ptr<ApplicationObject> app;
};

// The elements of a list in list order.
std::vector<SceneElement*> listed(SceneElement* list);

// A new element of a class, linked into its list, for tables of cases.
template <class Element> SceneElement* made()
{
    return new Element;
}

// A parameterised test's name from its case's `name`.
template <class Case> std::string nameOf(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}
