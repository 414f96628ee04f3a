/*
 * Checks chooseSceneKind, which picks the Marvane or Quasmir scene from the command text, the
 * "Active Screen Saver" value in app.global, the run mode and a value in rand()'s range. A 0 or 1
 * right after "/s" or "/S" picks that scene and is stored back. Other text such as "/s2", "/s 1",
 * "" or "/" leaves the stored value in charge. Stored 0 or 1 then picks its own scene, except in
 * preview, which tosses the coin anyway. Stored 2 or more tosses the coin, which gives Marvane
 * when the value over 32767 exceeds one half.
 */
#include "SceneChoice.h"
#include "ApplicationObject.h"

#include <gtest/gtest.h>

namespace {
constexpr int randAboveHalf = 20000; // 20000 / 32767 > 0.5: Marvane
// 10000 / 32767 is below one half, so the coin gives Quasmir.
constexpr int randBelowHalf = 10000;

enum class RunMode
{
    saver,
    preview,
    configure,
    passwordChange,
};

struct SceneCase
{
    const char* command;
    int stored;
    RunMode mode;
    int randomValue;
    SceneKind expected;
    int storedAfter;
};

class SceneChoice : public testing::TestWithParam<SceneCase>
{
  protected:
    // Switches on exactly the one flag for mode and clears the other three.
    void enter(RunMode mode)
    {
        app.saverMode = mode == RunMode::saver;
        app.previewMode = mode == RunMode::preview;
        app.configureMode = mode == RunMode::configure;
        app.passwordChangeMode = mode == RunMode::passwordChange;
    }

    ApplicationObject app;
};

constexpr RunMode saver = RunMode::saver;
constexpr RunMode preview = RunMode::preview;
constexpr RunMode configure = RunMode::configure;
constexpr RunMode passwordChange = RunMode::passwordChange;
} // namespace

// Each random value is the one whose coin would pick the other scene where the stored choice
// holds.
TEST_P(SceneChoice, PicksTheScene)
{
    const SceneCase& c = GetParam();
    app.global->activeScreenSaver = c.stored;
    enter(c.mode);
    EXPECT_EQ(chooseSceneKind(app, c.command, c.randomValue), c.expected);
    // storedAfter shows whether the choice was written back; only a scene digit after "/s" changes
    // it.
    EXPECT_EQ(app.global->activeScreenSaver, c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChoice,
    testing::Values(SceneCase{"/s", 0, saver, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s", 1, saver, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/s1", 0, saver, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/S0", 1, saver, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s2", 0, saver, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s 1", 0, saver, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/s", 2, saver, randAboveHalf, SceneKind::marvane, 2},
                    SceneCase{"/s", 2, saver, randBelowHalf, SceneKind::quasmir, 2},
                    SceneCase{"/s", 7, saver, randBelowHalf, SceneKind::quasmir, 7},
                    SceneCase{nullptr, 0, preview, randBelowHalf, SceneKind::quasmir, 0},
                    SceneCase{nullptr, 1, preview, randAboveHalf, SceneKind::marvane, 1},
                    SceneCase{"", 1, saver, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{"/", 0, saver, randBelowHalf, SceneKind::marvane, 0},
                    // The settings program's live preview shows the stored choice.
                    SceneCase{nullptr, 0, configure, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{nullptr, 1, configure, randAboveHalf, SceneKind::quasmir, 1},
                    SceneCase{nullptr, 2, configure, randAboveHalf, SceneKind::marvane, 2},
                    SceneCase{nullptr, 2, configure, randBelowHalf, SceneKind::quasmir, 2},
                    SceneCase{"/a 77", 0, passwordChange, randBelowHalf, SceneKind::marvane, 0},
                    SceneCase{"/a 77", 1, passwordChange, randAboveHalf, SceneKind::quasmir, 1}));

TEST_F(SceneChoice, CoinTossIsEvenOverRandRange)
{
    // Stored value 2 hands the pick to the coin, so each call shows which side of one half its
    // value falls on.
    app.global->activeScreenSaver = 2;
    // r > 0.5 exactly from 16384 on (16384 / 32767 > 0.5, 16383 / 32767 < 0.5).
    EXPECT_EQ(chooseSceneKind(app, "/s", 16383), SceneKind::quasmir);
    EXPECT_EQ(chooseSceneKind(app, "/s", 16384), SceneKind::marvane);
    EXPECT_EQ(chooseSceneKind(app, "/s", 0), SceneKind::quasmir);
    EXPECT_EQ(chooseSceneKind(app, "/s", 32767), SceneKind::marvane);
}
