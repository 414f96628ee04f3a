/*
 * Builds the Nebula page's controls and moves NebulaSettings between them. The nebula check box
 * decides the layout. NebulaEnter runs on each click and after each load: it either shows the
 * advanced box on a tall page, or hides it and shows a default button in its place on a short
 * page.
 */
#include "NebulaPage.h"

namespace {
// With clouds, the page reaches past the advanced box, which ends at 136 + 204 = 340, and past the
// lower default button at 348 to 373.
constexpr int withCloudsHeight = 470;
constexpr int withoutCloudsHeight = 224;
constexpr int boxWidth = 348;

constexpr SliderSpec starDensitySpec = {
    "Density", "Increase or decrese the number of background stars", "lowest", "highest", 3, 32, 1};
constexpr SliderSpec startupDetailSpec = {
    "Initial Texture Detail",
    "Initial detail of the gas clouds. If too high, Marvane will take longer to startup",
    "poor/fast",
    "best/slow",
    0,
    1,
    1};
constexpr SliderSpec finalDetailSpec = {"Final Texture Detail",
                                        "Detail of the gas clouds after progressive refinement.",
                                        "poor/fast",
                                        "best/slow",
                                        1,
                                        3,
                                        1};
constexpr SliderSpec brightnessSpec = {"Brightness Bias", nullptr, "darker", "brighter", 0, 100, 2};
} // namespace

// NebulaDefaults1 and the advanced box both start at y 136, so they must never show together.
NebulaPage::NebulaPage(Form& form, TabSheet& page, PageSizer& sizer)
    : starsBox(page.handle(), "Background Stars", boundsOf(8, 4, boxWidth, 80)),
      StarDensityTBar(form, starsBox.handle(), starDensitySpec, 6, 14, boxWidth - 12),
      nebulaeBox(page.handle(), "Stellar Nebulae", boundsOf(8, 88, boxWidth, 42)),
      NebulaCBox(nebulaeBox.handle(), "Display background nebulae", boundsOf(10, 17, 250, 18)),
      NebulaDefaults1(page.handle(), "Default Values", boundsOf(8, 136, 100, 25)),
      AdvancedNebulaGBox(page.handle(), "Advanced Nebulae Options",
                         boundsOf(8, 136, boxWidth, 3 * 62 + 18)),
      StartupTexQualityTBar(form, AdvancedNebulaGBox.handle(), startupDetailSpec, 6, 14,
                            boxWidth - 12),
      FinalTexQualityTBar(form, AdvancedNebulaGBox.handle(), finalDetailSpec, 6, 76, boxWidth - 12),
      NebulaBrightnessTBar(form, AdvancedNebulaGBox.handle(), brightnessSpec, 6, 138,
                           boxWidth - 12),
      NebulaDefaults(page.handle(), "Default Values", boundsOf(8, 348, 100, 25)), sizer(sizer)
{
    NebulaCBox.onClick = [this] { NebulaEnter(); };
}

std::vector<SliderBinding> NebulaPage::sliders(NebulaSettings& nebula)
{
    return {boundTo(StarDensityTBar, nebula.starDensity),
            boundTo(StartupTexQualityTBar, nebula.initialCloudDetail),
            boundTo(FinalTexQualityTBar, nebula.finalCloudDetail),
            boundTo(NebulaBrightnessTBar, nebula.nebulaBrightness)};
}

void NebulaPage::LoadNebulaPage(NebulaSettings& nebula)
{
    loadSliders(sliders(nebula));
    NebulaCBox.setChecked(nebula.showNebula != 0);
    // The layout runs after the check box is set, so the page matches the loaded value.
    NebulaEnter();
}

void NebulaPage::SaveNebulaPage(NebulaSettings& nebula)
{
    saveSliders(sliders(nebula));
    // showNebula is stored as exactly 1 or 0.
    nebula.showNebula = NebulaCBox.checked() ? 1 : 0;
}

void NebulaPage::NebulaEnter()
{
    bool clouds = NebulaCBox.checked();
    // Height, button and box all follow the one check: unchecked, for example, gives height 224
    // with NebulaDefaults1 shown.
    sizer.setPageHeight(clouds ? withCloudsHeight : withoutCloudsHeight);
    NebulaDefaults1.setVisible(!clouds);
    AdvancedNebulaGBox.setVisible(clouds);
}
