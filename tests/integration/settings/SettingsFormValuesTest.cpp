/*
 * Tests the round trip between the stored settings groups and the form's controls. Most tests
 * store values through stored() and store(), open the form, check what it shows, change controls
 * with click, drag or window messages, close, and reload to see what was written. Table-driven
 * tests iterate over sliderCases, radioCases and checkCases, opening and closing a form for each
 * case. Percentage settings pass through Setting and asStored, so reloaded floats are compared as
 * the six-decimal text the registry holds. Further tests cover fallbacks for unknown stored
 * values, the display lists, the audio values kept per player, file drops, checksums, and a
 * byte-for-byte check of every group against writtenBack.
 */
#include "SettingsFormFixture.h"
#include "SettingsRegistry.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {
// A setting of a group as a track bar shows it: a whole number or a fraction as a percentage.
struct Setting
{
    // Exactly one of the two pointers is set; put and asStored test integer first.
    int* integer;
    float* fraction;
};

struct SliderCase
{
    const char* name;
    SliderBox& (*slider)(TSettingsForm&);
    Setting (*setting)(ApplicationObject&);
    int storedPosition; // stored before the form opens
    int draggedPosition;
    int minimum;
    int maximum;
    // Example: StarMaximumTBar runs 100 to 500 in steps of 20, which gives 20 ticks from 100
    // through 480 plus one at 500, 21 in all.
    int ticks; // one every step from the minimum below the maximum, and one at the maximum
};

// A fraction stores the position as a percentage, so position 55 on StarSizeTBar becomes 0.55f.
void put(Setting setting, int position)
{
    if (setting.integer)
        *setting.integer = position;
    else
        *setting.fraction = position * 0.01f;
}

// Floats are compared as "%.6f" text, the form the registry holds (for example "0.450000"), so
// values like 0.29f need no exact float equality.
std::string asStored(Setting setting)
{
    char text[32];
    if (setting.integer)
        std::snprintf(text, sizeof text, "%d", *setting.integer);
    else
        std::snprintf(text, sizeof text, "%.6f", *setting.fraction);
    return text;
}

// This formats an expected position through the same 0.01f scaling and format as the reloaded
// setting, so both sides round alike.
std::string asStored(int position, bool fraction)
{
    char text[32];
    if (fraction)
        std::snprintf(text, sizeof text, "%.6f", position * 0.01f);
    else
        std::snprintf(text, sizeof text, "%d", position);
    return text;
}

// Columns are stored position, dragged position, minimum, maximum and tick count. The two
// positions differ, and one of them often sits at a range end.
const SliderCase sliderCases[] = {
    {"StarMaximumTBar", [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.StarMaximumTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.quasmir->maximumNumberOfStars, nullptr};
     },
     320, 140, 100, 500, 21},
    {"NeighboursTBar", [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.NeighboursTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.quasmir->numberOfNeighbours, nullptr};
     },
     5, 2, 2, 5, 4},
    {"DistanceTBar", [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.DistanceTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.quasmir->distanceToNeighbours};
     },
     333, 29, 25, 1000, 21},
    {"StarSizeTBar", [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.StarSizeTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.quasmir->starSize};
     },
     55, 199, 50, 200, 31},
    {"AcretionDensityTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.AcretionDensityTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.quasmir->accretionDiskDensity, nullptr};
     },
     0, 300, 0, 300, 16},
    {"QMSpeedOfTimeTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.QMSpeedOfTimeTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.quasmir->speedOfTime};
     },
     950, 51, 50, 1000, 20},
    {"SupernovaPeriodTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Quasmir.SupernovaPeriodTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.quasmir->supernovaPeriod, nullptr};
     },
     10, 299, 10, 300, 16},
    {"SpinnersTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.SpinnersTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->spinners, nullptr};
     },
     8, 0, 0, 8, 9},
    {"WormsTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.WormsTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->worms, nullptr};
     },
     7, 1, 0, 8, 9},
    {"TubifexTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.TubifexTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->tubifex, nullptr};
     },
     25, 3, 0, 25, 26},
    {"MeteorsTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.MeteorsTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->meteors, nullptr};
     },
     6, 8, 0, 8, 9},
    {"TrailersTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.TrailersTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->trailers, nullptr};
     },
     20, 5, 0, 20, 21},
    {"CellSizeTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.CellSizeTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.marvaneScene->cellSize};
     },
     175, 50, 50, 200, 31},
    {"DebrisTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.DebrisTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.marvaneScene->debris, nullptr};
     },
     1999, 0, 0, 2000, 21},
    {"TimeSpeedTBar", [](TSettingsForm& f) -> SliderBox& { return f.Marvane.TimeSpeedTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.marvaneScene->speedOfTime};
     },
     60, 200, 50, 200, 16},
    {"MotionBlurTBar", [](TSettingsForm& f) -> SliderBox& { return f.Display.MotionBlurTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.display->motionBlurValue, nullptr};
     },
     85, 12, 0, 85, 86},
    {"GammaTBar", [](TSettingsForm& f) -> SliderBox& { return f.Display.GammaTBar; },
     [](ApplicationObject& a) {
         return Setting{nullptr, &a.display->gammaCorrectionValue};
     },
     29, 71, 0, 100, 21},
    {"StarDensityTBar", [](TSettingsForm& f) -> SliderBox& { return f.Nebula.StarDensityTBar; },
     [](ApplicationObject& a) {
         // Step 1 here: ticks at 3 through 31 make 29, plus one at 32, 30 in all.
         return Setting{&a.nebula->starDensity, nullptr};
     },
     3, 17, 3, 32, 30},
    {"StartupTexQualityTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Nebula.StartupTexQualityTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.nebula->initialCloudDetail, nullptr};
     },
     1, 0, 0, 1, 2},
    {"FinalTexQualityTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Nebula.FinalTexQualityTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.nebula->finalCloudDetail, nullptr};
     },
     3, 1, 1, 3, 3},
    {"NebulaBrightnessTBar",
     [](TSettingsForm& f) -> SliderBox& { return f.Nebula.NebulaBrightnessTBar; },
     [](ApplicationObject& a) {
         return Setting{&a.nebula->nebulaBrightness, nullptr};
     },
     42, 0, 0, 100, 51},
    {"WinampVolume", [](TSettingsForm& f) -> SliderBox& { return f.Audio.volume; },
     [](ApplicationObject& a) {
         // The volume bar has no value panel and runs 0 to 255: ticks every 32 from 0 to 224 make
         // 8, plus 255, 9 in all.
         return Setting{&a.audio->winampVolume, nullptr};
     },
     200, 17, 0, 255, 9},
};

struct RadioCase
{
    const char* name;
    int& (*setting)(ApplicationObject&);
    std::vector<RadioButton*> (*buttons)(TSettingsForm&);
    // values[i] is what button i stores, so a set need not store its button indices.
    std::vector<int> values; // the stored value of each button
};

const RadioCase radioCases[] = {
    {"Audio Option",
     [](ApplicationObject& a) -> int& { return a.audio->option; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Audio.AudioNone, &f.Audio.AudioCD, &f.Audio.AudioWinamp};
     },
     {0, 1, 2}},
    {"Quasmir Mode",
     [](ApplicationObject& a) -> int& { return a.quasmir->quasmirMode; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Quasmir.QmClassicRB, &f.Quasmir.QmSpinEnhancedRB, &f.Quasmir.QmRandomRB};
     },
     {0, 1, 2}},
    {"Quasmir Camera Mode",
     [](ApplicationObject& a) -> int& { return a.quasmir->cameraMode; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Quasmir.QMCamClassic, &f.Quasmir.QMCamOrbit, &f.Quasmir.QMCamMeteor};
     },
     {0, 1, 2}},
    {"Active Screen Saver",
     [](ApplicationObject& a) -> int& { return a.global->activeScreenSaver; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Global.MVssRButton, &f.Global.QMssRButton, &f.Global.RDssRButton};
     },
     {0, 1, 2}},
    {"Password protection scheme",
     [](ApplicationObject& a) -> int& { return a.global->passwordProtectionScheme; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Global.PWDmvane, &f.Global.PWDwindows};
     },
     {0, 1}},
    {"Static Camera",
     [](ApplicationObject& a) -> int& { return a.marvaneScene->staticCamera; },
     [](TSettingsForm& f) -> std::vector<RadioButton*> {
         return {&f.Marvane.MVCamClassic, &f.Marvane.MVCamTrackMeteor};
     },
     {1, 0}},
};

struct CheckCase
{
    const char* name;
    int& (*setting)(ApplicationObject&);
    CheckBox& (*box)(TSettingsForm&);
    bool onlyOneChecks = false; // a stored 2 shows unchecked, as any value but 1 does
};

// Only the first entry sets onlyOneChecks; the other boxes show checked for any non-zero value.
const CheckCase checkCases[] = {
    {"Settings Music Playback",
     [](ApplicationObject& a) -> int& { return a.audio->settingsMusicPlayback; },
     [](TSettingsForm& f) -> CheckBox& { return f.Audio.AudioSetPlayBack; }, true},
    {"CD Random", [](ApplicationObject& a) -> int& { return a.audio->cdRandom; },
     [](TSettingsForm& f) -> CheckBox& { return f.Audio.CDrandom; }},
    {"CD Repeat", [](ApplicationObject& a) -> int& { return a.audio->cdRepeat; },
     [](TSettingsForm& f) -> CheckBox& { return f.Audio.CDrepeat; }},
    {"Enhance Accretion Disk",
     [](ApplicationObject& a) -> int& { return a.quasmir->enhanceAccretionDisk; },
     [](TSettingsForm& f) -> CheckBox& { return f.Quasmir.QMBlackHoleVisuals; }},
    {"Show Framerate", [](ApplicationObject& a) -> int& { return a.global->showFramerate; },
     [](TSettingsForm& f) -> CheckBox& { return f.Global.FrameRateCheckBox; }},
    {"Show Nebula Refinement Progress",
     [](ApplicationObject& a) -> int& { return a.global->showNebulaRefinementProgress; },
     [](TSettingsForm& f) -> CheckBox& { return f.Global.NebulaProgressCheckbox; }},
    {"Show Nebula", [](ApplicationObject& a) -> int& { return a.nebula->showNebula; },
     [](TSettingsForm& f) -> CheckBox& { return f.Nebula.NebulaCBox; }},
};

// Reading every button's state lets a single comparison prove that one button is checked and all
// others are clear.
std::vector<bool> checkedStates(const std::vector<RadioButton*>& buttons)
{
    std::vector<bool> states;
    for (RadioButton* button : buttons)
        states.push_back(button->checked());
    return states;
}

// index must be below count; the vector has exactly one true entry.
std::vector<bool> onlyChecked(size_t index, size_t count)
{
    std::vector<bool> states(count, false);
    states[index] = true;
    return states;
}

class SettingsFormValues : public SettingsFormFixture
{
  protected:
    // The players' own values are stored only while their player is chosen.
    static void chooseWinamp(ApplicationObject& settings) { settings.audio->option = 2; }
};
} // namespace

TEST_F(SettingsFormValues, EverySliderShowsItsStoredSettingAndStoresWhereItIsDragged)
{
    for (const SliderCase& c : sliderCases) {
        SCOPED_TRACE(c.name);
        {
            auto before = stored();
            // This is applied to every case so the volume case's stored value is loaded rather
            // than ignored.
            chooseWinamp(*before);
            put(c.setting(*before), c.storedPosition);
            // The block ends before open(), so this copy is gone when the form loads.
            store(*before);
        }
        SliderBox& slider = c.slider(open());
        // Every bar but the Winamp volume shows its position in a panel beside it.
        bool showsValue = std::string(c.name) != "WinampVolume";
        EXPECT_EQ(slider.valuePanel != nullptr, showsValue);
        EXPECT_EQ(slider.bar.position(), c.storedPosition);
        if (showsValue) {
            EXPECT_EQ(panelText(slider), std::to_string(c.storedPosition));
        }
        drag(slider.bar, c.draggedPosition);
        if (showsValue) {
            EXPECT_EQ(panelText(slider), std::to_string(c.draggedPosition));
        }
        close();
        auto after = stored();
        Setting setting = c.setting(*after);
        // The fraction flag comes from the reloaded setting, so integer and percentage settings
        // are each formatted their own way.
        EXPECT_EQ(asStored(setting), asStored(c.draggedPosition, setting.fraction != nullptr));
    }
}

TEST_F(SettingsFormValues, EverySliderKeepsWithinItsRangeAndShowsItsTicks)
{
    // One form serves every case; nothing is closed, so nothing is written.
    open();
    for (const SliderCase& c : sliderCases) {
        SCOPED_TRACE(c.name);
        TrackBar& bar = c.slider(*form).bar;
        // The track bar clamps a position outside its range, so one step past each end must land
        // on the end itself.
        drag(bar, c.minimum - 1);
        EXPECT_EQ(bar.position(), c.minimum);
        drag(bar, c.maximum + 1);
        EXPECT_EQ(bar.position(), c.maximum);
        EXPECT_EQ(SendMessageA(bar.handle(), TBM_GETNUMTICS, 0, 0), c.ticks);
    }
    // Priority is not in the table because its stored value is offset from its position (see the
    // next test); it runs 0 to 3 with four ticks.
    TrackBar& priority = form->Global.PriorityTBar;
    drag(priority, -1);
    EXPECT_EQ(priority.position(), 0);
    drag(priority, 4);
    EXPECT_EQ(priority.position(), 3);
    EXPECT_EQ(SendMessageA(priority.handle(), TBM_GETNUMTICS, 0, 0), 4);
}

TEST_F(SettingsFormValues, APercentageSettingLeftAloneIsWrittenBackUnchanged)
{
    {
        auto before = stored();
        before->display->gammaCorrectionValue = 0.29f;
        before->quasmir->starSize = 1.37f;
        store(*before);
    }
    open();
    // 0.29f shows as 29 and 1.37f as 137. Neither bar is moved, so close must write the same text
    // that was stored.
    EXPECT_EQ(form->Display.GammaTBar.bar.position(), 29);
    EXPECT_EQ(panelText(form->Display.GammaTBar), "29");
    close();
    std::string gamma;
    std::string starSize;
    ASSERT_TRUE(readStoredString("Display", "Gamma Correction Value", gamma));
    ASSERT_TRUE(readStoredString("Quasmir", "Star Size", starSize));
    EXPECT_EQ(gamma, "0.290000");
    EXPECT_EQ(starSize, "1.370000");
}

TEST_F(SettingsFormValues, PriorityShowsOneBelowTheSaverLevelAndStoresTheSaverLevel)
{
    const int levels[] = {1, 2, 3, 4};
    for (int level : levels) {
        {
            auto before = stored();
            before->global->priority = level;
            store(*before);
        }
        open();
        EXPECT_EQ(form->Global.PriorityTBar.position(), level - 1) << level;
        // The bar shows the stored level minus one and stores its position plus one. Example:
        // level 1 shows 0, is dragged to 3, and stores 4, which is 5 minus 1.
        drag(form->Global.PriorityTBar, 4 - level);
        close();
        EXPECT_EQ(stored()->global->priority, 5 - level) << level;
    }
}

TEST_F(SettingsFormValues, EachRadioSetShowsItsStoredValueAndStoresTheClickedButton)
{
    for (const RadioCase& c : radioCases) {
        for (size_t shown = 0; shown < c.values.size(); ++shown) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.values[shown]));
            {
                auto before = stored();
                c.setting(*before) = c.values[shown];
                store(*before);
            }
            std::vector<RadioButton*> buttons = c.buttons(open());
            EXPECT_EQ(checkedStates(buttons), onlyChecked(shown, buttons.size()));
            // The next button, wrapping at the end, is clicked; with three buttons, shown 2 leads
            // to a click on button 0.
            size_t clicked = (shown + 1) % buttons.size();
            click(*buttons[clicked]);
            EXPECT_EQ(checkedStates(buttons), onlyChecked(clicked, buttons.size()));
            close();
            EXPECT_EQ(c.setting(*stored()), c.values[clicked]);
        }
    }
}

TEST_F(SettingsFormValues, EachCheckBoxShowsItsStoredValueAndStoresWhatTheUserLeavesIt)
{
    for (const CheckCase& c : checkCases) {
        for (int value : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(value));
            {
                auto before = stored();
                // Option 1 is stored so the CD check boxes' values are loaded and written.
                before->audio->option = 1;
                c.setting(*before) = value;
                store(*before);
            }
            CheckBox& box = c.box(open());
            // A click inverts what is shown, so the stored result is the opposite. Stored 2 shows
            // checked on most boxes and becomes 0; on the music-playback box it shows unchecked
            // and becomes 1.
            bool shown = c.onlyOneChecks ? value == 1 : value != 0;
            EXPECT_EQ(box.checked(), shown);
            click(box);
            close();
            EXPECT_EQ(c.setting(*stored()), shown ? 0 : 1);
        }
    }
}

TEST_F(SettingsFormValues, AStoredValueWithoutAButtonChecksTheFallbackWhoseValueIsStored)
{
    struct FallbackCase
    {
        const char* radioSet; // a name of radioCases
        int storedValue;
        int fallback; // index of the button checked, whose value is then stored
    };
    // An unknown value, above or below the range, checks a fixed button and close stores that
    // button's value. For Static Camera, button 0 stores 1.
    const FallbackCase fallbackCases[] = {
        {"Audio Option", 9, 0},
        {"Audio Option", -1, 0},
        {"Active Screen Saver", 7, 2},
        {"Active Screen Saver", -3, 2},
        {"Static Camera", 5, 0},
        {"Static Camera", -1, 0},
        {"Password protection scheme", 4, 1},
    };
    for (const FallbackCase& f : fallbackCases) {
        SCOPED_TRACE(std::string(f.radioSet) + " " + std::to_string(f.storedValue));
        const RadioCase* c = nullptr;
        // Sets are found by name; the ASSERT below stops the case if a name matches no set.
        for (const RadioCase& candidate : radioCases)
            if (std::string(candidate.name) == f.radioSet)
                c = &candidate;
        ASSERT_NE(c, nullptr);
        {
            auto before = stored();
            c->setting(*before) = f.storedValue;
            store(*before);
        }
        std::vector<RadioButton*> buttons = c->buttons(open());
        EXPECT_EQ(checkedStates(buttons), onlyChecked(f.fallback, buttons.size()));
        close();
        EXPECT_EQ(c->setting(*stored()), c->values[f.fallback]);
    }
}

// Unlike the sets above, the two Quasmir sets check nothing for an unknown value, and close writes
// that value back as stored.
TEST_F(SettingsFormValues, AQuasmirRadioValueWithoutAButtonChecksNoneAndIsKept)
{
    {
        auto before = stored();
        before->quasmir->quasmirMode = 7;
        before->quasmir->cameraMode = -1;
        store(*before);
    }
    open();
    EXPECT_EQ(form->Quasmir.mode.checkedIndex(), -1);
    EXPECT_EQ(form->Quasmir.camera.checkedIndex(), -1);
    close();
    auto after = stored();
    EXPECT_EQ(after->quasmir->quasmirMode, 7);
    EXPECT_EQ(after->quasmir->cameraMode, -1);
}

TEST_F(SettingsFormValues, AStoredModeInTheListIsSelectedAndAnyOtherBecomes800By600By16)
{
    struct ModeCase
    {
        const char* storedMode;
        const char* shownMode;
    };
    const ModeCase modeCases[] = {{"640 x 480 x 16", "640 x 480 x 16"},
                                  {"1600 x1200 x 32", "1600 x1200 x 32"},
                                  {"1920 x 1200 x 32", "1920 x 1200 x 32"},
                                  {"320 x 200 x 16", "800 x 600 x 16"},
                                  {"640 X 480 X 16", "800 x 600 x 16"}};
    for (const ModeCase& c : modeCases) {
        {
            auto before = stored();
            std::snprintf(before->display->mode, sizeof before->display->mode, "%s", c.storedMode);
            store(*before);
        }
        open();
        EXPECT_EQ(form->Display.DisplayModes.selectedText(), c.shownMode) << c.storedMode;
        // The list keeps all 18 items whatever was stored.
        EXPECT_EQ(form->Display.DisplayModes.count(), 18);
        close();
        // The fallback mode is also what close stores.
        EXPECT_STREQ(stored()->display->mode, c.shownMode) << c.storedMode;
    }
}

TEST_F(SettingsFormValues, TheDisplayListsHoldTheirItemsInOrder)
{
    auto itemsOf = [](const ComboBox& list) {
        std::vector<std::string> items;
        for (int i = 0; i < list.count(); ++i)
            items.push_back(list.item(i));
        return items;
    };
    // The 1600 x 1200 modes stand twice, once without the blank before 1200.
    const std::vector<std::string> modes = {
        "640 x 480 x 16",   "640 x 480 x 32",   "800 x 600 x 16",   "800 x 600 x 32",
        "1024 x 768 x 16",  "1024 x 768 x 32",  "1152 x 864 x 16",  "1152 x 864 x 32",
        "1280 x 1024 x 16", "1280 x 1024 x 32", "1600 x 1200 x 16", "1600 x 1200 x 32",
        "1600 x1200 x 16",  "1600 x1200 x 32",  "1920 x 1080 x 16", "1920 x 1080 x 32",
        "1920 x 1200 x 16", "1920 x 1200 x 32"};
    open();
    EXPECT_EQ(itemsOf(form->Display.DisplayModes), modes);
    // framerateMode stores the item index, so 0 is "Maximum" and 1 is "Default".
    EXPECT_EQ(itemsOf(form->Display.FrameRate), (std::vector<std::string>{"Maximum", "Default"}));
}

TEST_F(SettingsFormValues, TheDisplayListsArePickedFromTheKeyboard)
{
    open();
    // The window is shown and the page made active before focus can be set on its lists.
    ShowWindow(form->handle(), SW_SHOW);
    form->PageControl1.setActivePage(TSettingsForm::displayPage);
    form->PageControl1Change();
    // Focus and a key as the user gives them; the lists tell the page of each.
    SetFocus(form->Display.DisplayModes.handle());
    SendMessageA(form->Display.DisplayModes.handle(), WM_KEYDOWN, VK_DOWN, 0);
    SetFocus(form->Display.FrameRate.handle());
    SendMessageA(form->Display.FrameRate.handle(), WM_KEYDOWN, VK_UP, 0);
    // From the default selections, Down moves the mode from index 2 to index 3, and Up moves the
    // frame rate from "Default" to "Maximum".
    EXPECT_EQ(form->Display.DisplayModes.selectedText(), "800 x 600 x 32");
    EXPECT_EQ(form->Display.FrameRate.selectedText(), "Maximum");
    close();
    auto after = stored();
    EXPECT_STREQ(after->display->mode, "800 x 600 x 32");
    EXPECT_EQ(after->display->framerateMode, 0);
}

TEST_F(SettingsFormValues, TheFrameRateListStoresTheIndexOfItsItem)
{
    open();
    EXPECT_EQ(form->Display.FrameRate.selectedText(), "Default");
    form->Display.FrameRate.setItemIndex(0);
    close();
    EXPECT_EQ(stored()->display->framerateMode, 0);
}

TEST_F(SettingsFormValues, EachPlayersValuesAreStoredOnlyWhileThatPlayerIsChosen)
{
    struct PlayerCase
    {
        int option;
        bool cdStored;
        bool winampStored;
    };
    const PlayerCase playerCases[] = {{0, false, false}, {1, true, false}, {2, false, true}};
    for (const PlayerCase& c : playerCases) {
        SCOPED_TRACE(c.option);
        // Each iteration clears the tree, so the audio values one case writes cannot become the
        // next case's stored values.
        deleteSettingsTree();
        {
            auto before = stored();
            before->audio->option = c.option;
            store(*before);
        }
        open();
        // Every player's controls are changed whatever the option. After close, only the chosen
        // player's values are stored, and the rest stay at their defaults: 0, "none selected" and
        // 64.
        click(form->Audio.CDrandom);
        click(form->Audio.CDrepeat);
        form->Audio.WinampPlaylist.setText("C:\\music\\list.m3u");
        drag(form->Audio.volume.bar, 99);
        close();
        auto after = stored();
        EXPECT_EQ(after->audio->option, c.option);
        EXPECT_EQ(after->audio->cdRandom, c.cdStored ? 1 : 0);
        EXPECT_EQ(after->audio->cdRepeat, c.cdStored ? 1 : 0);
        EXPECT_STREQ(after->audio->winampPlaylist,
                     c.winampStored ? "C:\\music\\list.m3u" : "none selected");
        EXPECT_EQ(after->audio->winampVolume, c.winampStored ? 99 : 64);
    }
}

TEST_F(SettingsFormValues, ADroppedFileBecomesThePlaylistAtOnce)
{
    // The long path is 303 characters (3 + 296 + 4), so only the first 255 are kept.
    const std::string longPath = "C:\\" + std::string(296, 'a') + ".mp3";
    struct DropCase
    {
        std::string path;
        std::string taken; // the first 255 characters at most
    };
    const DropCase dropCases[] = {
        {"C:\\music\\dropped song.mp3", "C:\\music\\dropped song.mp3"},
        {longPath, longPath.substr(0, 255)},
    };
    for (const DropCase& c : dropCases) {
        SCOPED_TRACE(c.path.size());
        {
            auto before = stored();
            before->audio->option = 2;
            store(*before);
        }
        open();
        // GHND gives zeroed memory, so fWide is 0 and the name is single-byte text. The extra byte
        // past the name's own terminator ends the file list with a second zero.
        HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + c.path.size() + 2);
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        drop->pFiles = sizeof(DROPFILES);
        std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), c.path.c_str(),
                    c.path.size() + 1);
        GlobalUnlock(memory);
        SendMessageA(form->handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
        EXPECT_EQ(form->Audio.WinampPlaylist.text(), c.taken);
        // The current in-memory settings already hold the dropped path before close writes
        // anything.
        EXPECT_EQ(ApplicationObject::current->audio->winampPlaylist, c.taken);
        close();
        EXPECT_EQ(stored()->audio->winampPlaylist, c.taken);
    }
}

TEST_F(SettingsFormValues, ANeverRunMachineShowsDefaultsAndClosingWritesGroupsTheSaverLoads)
{
    open();
    EXPECT_EQ(form->Quasmir.StarMaximumTBar.bar.position(), 175);
    EXPECT_TRUE(form->Audio.AudioNone.checked());
    EXPECT_TRUE(form->Global.RDssRButton.checked());
    close();
    // An empty registry still gets every one of the six groups written, each with a CRC value.
    for (const char* group : {"Audio", "Display", "Global", "Quasmir", "Marvane", "Nebula"}) {
        DWORD crc = 0;
        EXPECT_TRUE(readStoredDword(group, "CRC", crc)) << group;
    }
    DWORD unused = 0;
    EXPECT_FALSE(readStoredDword("Rasterizer", "CRC", unused));
    std::string text;
    EXPECT_FALSE(readStoredString("Rasterizer", "Full Screen Rasterizer DLL", text));
    // A group that failed its checksum would load as defaults; an edit proves it loaded.
    {
        auto edited = stored();
        edited->marvaneScene->worms = 7;
        store(*edited);
    }
    EXPECT_EQ(stored()->marvaneScene->worms, 7);
}

TEST_F(SettingsFormValues, AGlobalGroupFailingItsChecksumWritesTheDefaultPasswordHashBack)
{
    {
        auto before = stored();
        before->global->hashedPasswordLength = 16;
        std::memset(before->global->hashedPassword, 0xAB, 16);
        store(*before);
    }
    // This changes one value after saveAll without updating the CRC, so the Global group fails its
    // checksum when it is loaded.
    storeDword("Global", "Show Framerate", 1);
    open();
    close();
    std::string hash;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", hash));
    // A failed Global group loads its defaults, and close writes the default hash: 32 zero bytes.
    EXPECT_EQ(hash, std::string(32, '\0'));
}

TEST_F(SettingsFormValues, AStoredPasswordHashIsWrittenBackUnchanged)
{
    {
        auto before = stored();
        before->global->hashedPasswordLength = 16;
        std::memset(before->global->hashedPassword, 0xAB, 16);
        store(*before);
    }
    open();
    close();
    std::string hash;
    ASSERT_TRUE(readStoredBinary("Global", "Hashed Password", hash));
    // The stored length of 16 is kept, so exactly the 16 stored bytes come back.
    EXPECT_EQ(hash, std::string(16, '\xAB'));
}

TEST_F(SettingsFormValues, EditsStayInMemoryUntilTheFormCloses)
{
    open();
    drag(form->Marvane.WormsTBar.bar, 8);
    // Saving the page updates only the in-memory Marvane group; the registry started empty, so a
    // CRC there could only come from a write.
    form->Marvane.SaveMarvanePage(*ApplicationObject::current->marvaneScene);
    DWORD crc = 0;
    EXPECT_FALSE(readStoredDword("Marvane", "CRC", crc));
    close();
    EXPECT_EQ(stored()->marvaneScene->worms, 8);
}

namespace {
// What the form writes back when it is closed untouched over these stored values: every value
// of the six groups with its registry type and bytes, as the settings store lays them out.
struct GroupBytes
{
    const char* group;
    // Each value's registry type and bytes, compared as a whole map, so extra or missing names
    // fail as well.
    std::map<std::string, StoredValue> values;
};

std::string bytesOf(int count, unsigned char byte)
{
    return std::string(count, static_cast<char>(byte));
}

// CD Repeat expects 0 although it is never set, because its default is stored. HWND, written
// outside the group, must survive the group being written back.
const GroupBytes writtenBack[] = {
    {"Audio",
     {{"Option", storedDword(2)},
      {"CD Random", storedDword(1)},
      {"CD Repeat", storedDword(0)},
      {"Settings Music Playback", storedDword(1)},
      {"Winamp Playlist", storedText("C:\\Music\\list.m3u")},
      {"Winamp Volume", storedDword(200)}}},
    {"Display",
     {{"Mode", storedText("1152 x 864 x 32")},
      {"Framerate Mode", storedDword(0)},
      {"Motion Blur Value", storedDword(37)},
      {"Gamma Correction Value", storedText("0.450000")}}},
    {"Global",
     {{"Active Screen Saver", storedDword(1)},
      {"Priority", storedDword(3)},
      {"Show Framerate", storedDword(1)},
      {"Show Nebula Refinement Progress", storedDword(0)},
      {"Password protection scheme", storedDword(1)},
      {"Hashed Password", {REG_BINARY, bytesOf(16, 0x5A)}},
      {"HWND", storedDword(0x10234)}}},
    {"Quasmir",
     {{"Maximum Number Of Stars", storedDword(340)},
      {"Number Of Neighbours", storedDword(4)},
      {"Distance To Neighbours", storedText("2.250000")},
      {"Supernova Period", storedDword(130)},
      {"Accretion Disk Density", storedDword(260)},
      {"Star Size", storedText("0.850000")},
      {"Speed Of Time", storedText("3.500000")},
      {"Camera Mode", storedDword(0)},
      {"Enhance Accretion Disk", storedDword(0)},
      {"Quasmir Mode", storedDword(2)}}},
    {"Marvane",
     {{"Speed Of Time", storedText("1.300000")},
      {"Trailers", storedDword(17)},
      {"Spinners", storedDword(6)},
      {"Meteors", storedDword(3)},
      {"Worms", storedDword(7)},
      {"Debris", storedDword(1500)},
      {"Tubifex", storedDword(21)},
      {"Static Camera", storedDword(1)},
      {"Cell Size", storedText("0.650000")}}},
    {"Nebula",
     {{"Show Nebula", storedDword(1)},
      {"Nebula Brightness", storedDword(58)},
      {"Star Density", storedDword(29)},
      {"Initial Cloud Detail", storedDword(1)},
      {"Final Cloud Detail", storedDword(3)}}},
};

// Every setting here differs from its default, and the audio option is 2, so the playlist and
// volume are kept.
void storeEveryGroupOffDefaults(ApplicationObject& s)
{
    s.audio->option = 2;
    s.audio->cdRandom = 1;
    s.audio->settingsMusicPlayback = 1;
    std::snprintf(s.audio->winampPlaylist, sizeof s.audio->winampPlaylist, "C:\\Music\\list.m3u");
    s.audio->winampVolume = 200;
    std::snprintf(s.display->mode, sizeof s.display->mode, "1152 x 864 x 32");
    s.display->framerateMode = 0;
    s.display->motionBlurValue = 37;
    s.display->gammaCorrectionValue = 0.45f;
    s.global->activeScreenSaver = 1;
    s.global->priority = 3;
    s.global->showFramerate = 1;
    s.global->passwordProtectionScheme = 1;
    s.global->hashedPasswordLength = 16;
    std::memset(s.global->hashedPassword, 0x5A, 16);
    s.quasmir->maximumNumberOfStars = 340;
    s.quasmir->numberOfNeighbours = 4;
    s.quasmir->distanceToNeighbours = 2.25f;
    s.quasmir->supernovaPeriod = 130;
    s.quasmir->accretionDiskDensity = 260;
    s.quasmir->starSize = 0.85f;
    s.quasmir->speedOfTime = 3.5f;
    s.quasmir->cameraMode = 0;
    s.quasmir->enhanceAccretionDisk = 0;
    s.quasmir->quasmirMode = 2;
    s.marvaneScene->speedOfTime = 1.3f;
    s.marvaneScene->trailers = 17;
    s.marvaneScene->spinners = 6;
    s.marvaneScene->meteors = 3;
    s.marvaneScene->worms = 7;
    s.marvaneScene->debris = 1500;
    s.marvaneScene->tubifex = 21;
    s.marvaneScene->staticCamera = 1;
    s.marvaneScene->cellSize = 0.65f;
    s.nebula->nebulaBrightness = 58;
    s.nebula->starDensity = 29;
    s.nebula->initialCloudDetail = 1;
    s.nebula->finalCloudDetail = 3;
    s.saveAll();
    // The running scene's window handle lives in the Global key beside the group.
    storeDword("Global", "HWND", 0x10234);
}
} // namespace

TEST_F(SettingsFormValues, ClosingUntouchedWritesEveryGroupBackByteForByteWithAChecksumThatLoads)
{
    // The temporary from stored() lives until the end of this statement, which is long enough for
    // its values to be saved.
    storeEveryGroupOffDefaults(*stored());
    open();
    close();
    for (const GroupBytes& g : writtenBack) {
        SCOPED_TRACE(g.group);
        std::map<std::string, StoredValue> values = storedValues(g.group);
        // Only the CRC's type and size are checked here; whether its value matches is shown by the
        // reload below.
        ASSERT_EQ(values.count("CRC"), 1u);
        EXPECT_EQ(values["CRC"].type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(values["CRC"].bytes.size(), 4u);
        // The CRC is removed so the map compares only the group's own values.
        values.erase("CRC");
        EXPECT_EQ(values, g.values);
    }
    // Each group reloads as written: its checksum matched, or it would show its defaults.
    auto after = stored();
    EXPECT_EQ(after->audio->winampVolume, 200);
    EXPECT_EQ(after->display->motionBlurValue, 37);
    EXPECT_EQ(after->global->priority, 3);
    EXPECT_EQ(after->quasmir->maximumNumberOfStars, 340);
    EXPECT_EQ(after->marvaneScene->debris, 1500);
    EXPECT_EQ(after->nebula->nebulaBrightness, 58);
    // Closing never creates values in a Rasterizer key.
    EXPECT_EQ(storedValues("Rasterizer").size(), 0u);
}
