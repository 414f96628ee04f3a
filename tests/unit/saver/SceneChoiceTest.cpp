#include "SceneChoice.h"
#include "ApplicationObject.h"

#include <gtest/gtest.h>

namespace {
constexpr int randAboveHalf = 20000; // 20000 / 32767 > 0.5: Marvane
constexpr int randBelowHalf = 10000;

struct SceneCase
{
    const char* command;
    int stored;
    bool preview;
    int randomValue;
    SceneKind expected;
    int storedAfter;
};

class SceneChoice : public testing::TestWithParam<SceneCase>
{
  protected:
    ApplicationObject app;
};
} // namespace

TEST_P(SceneChoice, PicksTheScene)
{
    const SceneCase& c = GetParam();
    app.global->activeScreenSaver = c.stored;
    app.previewMode = c.preview;
    EXPECT_EQ(chooseSceneKind(app, c.command, c.randomValue), c.expected);
    EXPECT_EQ(app.global->activeScreenSaver, c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChoice,
    testing::Values(SceneCase{"/s", 0, false, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s", 1, false, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/s1", 0, false, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/S0", 1, false, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s2", 0, false, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s 1", 0, false, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s", 2, false, randAboveHalf, SceneKind::marvane, 2},
                    SceneCase{"/s", 2, false, randBelowHalf, SceneKind::quasmir, 2},
                    SceneCase{"/s", 7, false, randBelowHalf, SceneKind::quasmir, 7},
                    SceneCase{nullptr, 0, true, randBelowHalf, SceneKind::quasmir, 0},
                    SceneCase{nullptr, 1, true, randAboveHalf, SceneKind::marvane, 1},
                    SceneCase{"", 1, false, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/", 0, false, randBelowHalf, SceneKind::marvane, 0}));

TEST_F(SceneChoice, CoinTossIsEvenOverRandRange)
{
    app.global->activeScreenSaver = 2;
    // r > 0.5 exactly from 16384 on (16384 / 32767 > 0.5, 16383 / 32767 < 0.5).
    EXPECT_EQ(chooseSceneKind(app, "/s", 16383), SceneKind::quasmir);
    EXPECT_EQ(chooseSceneKind(app, "/s", 16384), SceneKind::marvane);
    EXPECT_EQ(chooseSceneKind(app, "/s", 0), SceneKind::quasmir);
    EXPECT_EQ(chooseSceneKind(app, "/s", 32767), SceneKind::marvane);
}
