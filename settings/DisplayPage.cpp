/*
 * Builds the Display page's controls and moves DisplaySettings between them. The mode and
 * frame-rate combo boxes are filled from fixed tables, sliders() pairs the two slider boxes with
 * their settings fields, and the binding help is laid out as labels. Loading picks a fallback mode
 * when the stored one is not listed.
 */
#include "DisplayPage.h"

#include "Form.h"

#include <cstdio>

namespace {
// The 1600 x 1200 modes stand twice, once without the blank before 1200, as stored settings
// may name either.
constexpr const char* displayModes[] = {
    "640 x 480 x 16",   "640 x 480 x 32",   "800 x 600 x 16",   "800 x 600 x 32",
    "1024 x 768 x 16",  "1024 x 768 x 32",  "1152 x 864 x 16",  "1152 x 864 x 32",
    "1280 x 1024 x 16", "1280 x 1024 x 32", "1600 x 1200 x 16", "1600 x 1200 x 32",
    "1600 x1200 x 16",  "1600 x1200 x 32",  "1920 x 1080 x 16", "1920 x 1080 x 32",
    "1920 x 1200 x 16", "1920 x 1200 x 32",
};
// Selected when the stored mode matches no entry of displayModes.
constexpr const char* fallbackMode = "800 x 600 x 16";
constexpr const char* frameRates[] = {"Maximum", "Default"};

struct BindingLine
{
    const char* key;
    const char* meaning;
};

// Each entry becomes two labels in the bindings box, the key at x 10 and its meaning at x 42, one
// row per 16 units.
constexpr BindingLine bindingHelp[] = {
    {"G -", "Toggle on/off display centering helper frame"},
    {"R - ", "Toggle on/off driver information"},
};

constexpr SliderSpec motionBlurSpec = {
    "Motion Blur",
    "Enable pseudo motion blur. Works best with 24/32 bpp display modes",
    "none",
    "more",
    0,
    85,
    1};
constexpr SliderSpec gammaSpec = {
    "Gamma Correction", "Darken graphic output", "darker", "default", 0, 100, 5};
} // namespace

DisplayPage::DisplayPage(Form& form, TabSheet& page)
    : resolutionBox(page.handle(), "Resolution", boundsOf(8, 4, 200, 48)),
      DisplayModes(resolutionBox.handle(), boundsOf(8, 18, 184, 21)),
      frameRateBox(page.handle(), "Frame rate", boundsOf(212, 4, 192, 48)),
      FrameRate(frameRateBox.handle(), boundsOf(8, 18, 176, 21)),
      MotionBlurTBar(form, page.handle(), motionBlurSpec, 8, 56, 396),
      GammaTBar(form, page.handle(), gammaSpec, 8, 120, 396),
      bindingsBox(page.handle(), "Full screen keyboard bindings", boundsOf(8, 184, 290, 54)),
      DpyDefaults(page.handle(), "Default Values", boundsOf(304, 205, 100, 25))
{
    for (const char* mode : displayModes)
        DisplayModes.addItem(mode);
    for (const char* rate : frameRates)
        FrameRate.addItem(rate);
    form.hints().add(DisplayModes, "Set display mode");
    int top = 17;
    for (const BindingLine& line : bindingHelp) {
        bindingLines.push_back(
            std::make_unique<Label>(bindingsBox.handle(), line.key, boundsOf(10, top, 30, 14)));
        bindingLines.push_back(std::make_unique<Label>(bindingsBox.handle(), line.meaning,
                                                       boundsOf(42, top, 240, 14)));
        top += 16;
    }
}

// Pairs each slider box with the field it edits, so load and save share one list and cannot fall
// out of step.
std::vector<SliderBinding> DisplayPage::sliders(DisplaySettings& display)
{
    return {boundTo(MotionBlurTBar, display.motionBlurValue),
            boundTo(GammaTBar, display.gammaCorrectionValue)};
}

void DisplayPage::LoadDisplayPage(DisplaySettings& display)
{
    // A negative index means the stored text is not in the list; a stored "1280 x 720 x 32", for
    // example, selects "800 x 600 x 16".
    int mode = DisplayModes.indexOf(display.mode);
    DisplayModes.setItemIndex(mode >= 0 ? mode : DisplayModes.indexOf(fallbackMode));
    FrameRate.setItemIndex(display.framerateMode);
    loadSliders(sliders(display));
}

void DisplayPage::SaveDisplayPage(DisplaySettings& display)
{
    // The chosen mode text is copied into the fixed buffer and cut to fit if needed.
    std::snprintf(display.mode, sizeof display.mode, "%s", DisplayModes.selectedText().c_str());
    // With no frame rate selected, the stored value is kept.
    if (FrameRate.itemIndex() >= 0)
        display.framerateMode = FrameRate.itemIndex();
    saveSliders(sliders(display));
}
