/*
 * Checks the buttons that reset one settings page to its defaults. Each defaultsCases entry is run
 * the same way: storeOffDefaults writes every group away from its defaults and the form is opened,
 * so the sliders first differ. The case's button is then clicked, and the sliders and other
 * controls must show the defaults while the registry keeps what was stored. The other tests show
 * that one group's defaults leave the other pages alone, and that the nebula check box swaps the
 * advanced box for a second defaults button and resizes the form.
 */
#include "SettingsFormFixture.h"

#include "PageScale.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {
using Positions = std::vector<std::pair<const SliderBox*, int>>;

// Every member takes the open form because the controls exist only once open() has built it.
struct DefaultsCase
{
    const char* name;
    Button& (*button)(TSettingsForm&);
    Positions (*defaults)(TSettingsForm&);
    bool (*choicesAreDefault)(TSettingsForm&);
};

// These are bar positions, the same numbers the value panel must print. storeOffDefaults moves
// every one of them away, for example 400 stars against 175, so the check before the click fails.
Positions quasmirDefaults(TSettingsForm& f)
{
    QuasmirPage& q = f.Quasmir;
    return {{&q.StarMaximumTBar, 175},   {&q.NeighboursTBar, 3},        {&q.DistanceTBar, 750},
            {&q.StarSizeTBar, 120},      {&q.AcretionDensityTBar, 100}, {&q.QMSpeedOfTimeTBar, 100},
            {&q.SupernovaPeriodTBar, 60}};
}

Positions marvaneDefaults(TSettingsForm& f)
{
    MarvanePage& m = f.Marvane;
    return {{&m.SpinnersTBar, 2}, {&m.WormsTBar, 4},      {&m.TubifexTBar, 16},
            {&m.MeteorsTBar, 1},  {&m.TrailersTBar, 12},  {&m.CellSizeTBar, 100},
            {&m.DebrisTBar, 60},  {&m.TimeSpeedTBar, 100}};
}

Positions displayDefaults(TSettingsForm& f)
{
    return {{&f.Display.MotionBlurTBar, 0}, {&f.Display.GammaTBar, 100}};
}

// Both nebula buttons share this list, so NebulaDefaults1 must reset the same four sliders as
// NebulaDefaults.
Positions nebulaDefaults(TSettingsForm& f)
{
    NebulaPage& n = f.Nebula;
    return {{&n.StarDensityTBar, 32},
            {&n.StartupTexQualityTBar, 0},
            {&n.FinalTexQualityTBar, 2},
            {&n.NebulaBrightnessTBar, 100}};
}

// Each case reloads the stored groups itself, so the order of the entries does not matter.
const DefaultsCase defaultsCases[] = {
    {"QuasmirButton", [](TSettingsForm& f) -> Button& { return f.Quasmir.QuasmirButton; },
     quasmirDefaults,
     [](TSettingsForm& f) {
         return f.Quasmir.QMBlackHoleVisuals.checked() && f.Quasmir.QMCamOrbit.checked() &&
                f.Quasmir.QmSpinEnhancedRB.checked();
     }},
    {"MarvaneButton", [](TSettingsForm& f) -> Button& { return f.Marvane.MarvaneButton; },
     marvaneDefaults, [](TSettingsForm& f) { return f.Marvane.MVCamTrackMeteor.checked(); }},
    {"DpyDefaults", [](TSettingsForm& f) -> Button& { return f.Display.DpyDefaults; },
     displayDefaults,
     [](TSettingsForm& f) {
         // storeOffDefaults stored "1024 x 768 x 32" and frame-rate index 0 ("Maximum"), so both
         // lists must change for this to hold.
         return f.Display.DisplayModes.selectedText() == "800 x 600 x 16" &&
                f.Display.FrameRate.selectedText() == "Default";
     }},
    {"NebulaDefaults", [](TSettingsForm& f) -> Button& { return f.Nebula.NebulaDefaults; },
     nebulaDefaults, [](TSettingsForm& f) { return f.Nebula.NebulaCBox.checked(); }},
    {"NebulaDefaults1", [](TSettingsForm& f) -> Button& { return f.Nebula.NebulaDefaults1; },
     nebulaDefaults, [](TSettingsForm& f) { return f.Nebula.NebulaCBox.checked(); }},
};

// Every group away from its defaults, on every value a page shows.
void storeOffDefaults(ApplicationObject& s)
{
    s.quasmir->maximumNumberOfStars = 400;
    s.quasmir->numberOfNeighbours = 5;
    s.quasmir->distanceToNeighbours = 2.0f;
    s.quasmir->starSize = 0.6f;
    s.quasmir->accretionDiskDensity = 20;
    s.quasmir->speedOfTime = 3.0f;
    s.quasmir->supernovaPeriod = 200;
    s.quasmir->enhanceAccretionDisk = 0;
    s.quasmir->cameraMode = 2;
    s.quasmir->quasmirMode = 0;
    s.marvaneScene->spinners = 7;
    s.marvaneScene->worms = 0;
    s.marvaneScene->tubifex = 2;
    s.marvaneScene->meteors = 5;
    s.marvaneScene->trailers = 1;
    s.marvaneScene->cellSize = 1.5f;
    s.marvaneScene->debris = 900;
    s.marvaneScene->speedOfTime = 1.8f;
    s.marvaneScene->staticCamera = 1;
    // snprintf bounds the copy to the mode buffer and always terminates it.
    std::snprintf(s.display->mode, sizeof s.display->mode, "%s", "1024 x 768 x 32");
    s.display->framerateMode = 0;
    s.display->motionBlurValue = 40;
    s.display->gammaCorrectionValue = 0.5f;
    s.nebula->starDensity = 5;
    s.nebula->initialCloudDetail = 1;
    s.nebula->finalCloudDetail = 3;
    s.nebula->nebulaBrightness = 10;
    s.nebula->showNebula = 0;
    s.saveAll();
}

// This returns an AssertionResult rather than a bool so that a failure names the slider. Under
// EXPECT_FALSE, one differing slider is enough to pass.
testing::AssertionResult showsPositions(const Positions& positions)
{
    for (const auto& [slider, position] : positions) {
        // Both the bar and its panel text are compared, so a bar that moves without its panel
        // being updated fails. A slider with no panel gives empty text and never matches.
        if (slider->bar.position() != position || panelText(*slider) != std::to_string(position))
            return testing::AssertionFailure()
                   << slider->box.text() << " shows " << slider->bar.position() << " ("
                   << panelText(*slider) << "), expected " << position;
    }
    return testing::AssertionSuccess();
}

class SettingsFormDefaults : public SettingsFormFixture
{
};
} // namespace

TEST_F(SettingsFormDefaults, EachDefaultValuesButtonShowsItsGroupsDefaultsWithoutWritingThem)
{
    for (const DefaultsCase& c : defaultsCases) {
        SCOPED_TRACE(c.name);
        storeOffDefaults(*stored());
        open();
        // This must fail first; it proves the off-default values were loaded and the click below
        // is what changes them.
        EXPECT_FALSE(showsPositions(c.defaults(*form)));
        click(c.button(*form));
        EXPECT_TRUE(showsPositions(c.defaults(*form)));
        EXPECT_TRUE(c.choicesAreDefault(*form));
        // The stored worms value stays 0 against its default of 4, so the button changed only the
        // controls and wrote nothing.
        EXPECT_EQ(stored()->marvaneScene->worms, 0);
        // The form is destroyed without close(), so nothing is written before the next case stores
        // its own values.
        form->destroy();
        form.reset();
    }
}

TEST_F(SettingsFormDefaults, DefaultsOfOneGroupLeaveTheOtherPagesAsTheyWere)
{
    storeOffDefaults(*stored());
    open();
    click(form->Marvane.MarvaneButton);
    EXPECT_EQ(form->Quasmir.StarMaximumTBar.bar.position(), 400);
    EXPECT_EQ(form->Display.MotionBlurTBar.bar.position(), 40);
    // close() writes every group from the controls, so Marvane now stores its defaults while the
    // untouched groups keep 400 and 5.
    close();
    auto after = stored();
    EXPECT_EQ(after->marvaneScene->worms, 4);
    EXPECT_EQ(after->quasmir->maximumNumberOfStars, 400);
    EXPECT_EQ(after->nebula->starDensity, 5);
}

TEST_F(SettingsFormDefaults, TheNebulaBoxShowsTheAdvancedOptionsOrTheButtonUnderIt)
{
    // The registry is empty, so the form shows defaults: NebulaCBox is checked and the advanced
    // box is visible.
    open();
    form->PageControl1.setActivePage(TSettingsForm::nebulaPage);
    form->PageControl1Change();
    EXPECT_TRUE(form->Nebula.AdvancedNebulaGBox.visible());
    EXPECT_FALSE(form->Nebula.NebulaDefaults1.visible());
    click(form->Nebula.NebulaCBox);
    EXPECT_FALSE(form->Nebula.AdvancedNebulaGBox.visible());
    EXPECT_TRUE(form->Nebula.NebulaDefaults1.visible());
    // Unchecking the box shrinks the client area to 224 scaled units; the defaults button checks
    // it again and restores 470.
    EXPECT_EQ(form->clientHeight(), scaledSize(224, form->pageScale));
    click(form->Nebula.NebulaDefaults1);
    EXPECT_TRUE(form->Nebula.NebulaCBox.checked());
    EXPECT_EQ(form->clientHeight(), scaledSize(470, form->pageScale));
}
