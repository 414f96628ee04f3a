/*
 * Lays out the page's controls in two columns of fixed design coordinates and moves values between
 * them and a QuasmirSettings. Sliders go through a list of SliderBinding pairs. The check box maps
 * to a 0 or 1 field. Each radio group maps to an index given by the order of its button list. Load
 * and Save both rebuild these lists from the same order, so a control and its field always pair
 * the same way.
 */
#include "QuasmirPage.h"

#include "Form.h"
#include "RadioChoice.h"

namespace {
// The left column starts at x 8. The right column starts at 282, which is 8 + 261 plus a 13-unit
// gap.
constexpr int columnWidth = 261;
constexpr int rightColumn = 282;
// One SliderBox height of 60 plus a 2-unit gap between stacked sliders.
constexpr int sliderStep = 62;

// Fields follow SliderSpec order: caption, hint, end labels, then minimum, maximum and tick
// frequency. Here the range is 100 to 500 with a tick every 20.
constexpr SliderSpec starMaximumSpec = {"Maximum Number",
                                        "Set maximum number of normal/main sequence stars",
                                        "fewer",
                                        "more",
                                        100,
                                        500,
                                        20};
constexpr SliderSpec neighboursSpec = {"Number of Neighbors",
                                       "Set maximum number of neighbors for each star",
                                       "fewer",
                                       "more",
                                       2,
                                       5,
                                       1};
constexpr SliderSpec distanceSpec = {
    "Distance to Neighbors", "Set how closely packed stars get", "closer", "farther", 25, 1000, 50};
constexpr SliderSpec starSizeSpec = {
    "Size (%)", "Trade visual quality for performance by increasing or decreasing size of objects",
    "smaller",  "larger",
    50,         200,
    5};
constexpr SliderSpec accretionDensitySpec = {"Accretion Disk Density",
                                             "Set how much material falls into the black hole",
                                             "small",
                                             "large",
                                             0,
                                             300,
                                             20};
constexpr SliderSpec speedOfTimeSpec = {
    "Speed of Time (%)", "Speed up or slow down animation speed ", "less", "more", 50, 1000, 50};
constexpr SliderSpec supernovaPeriodSpec = {"Supernova Period (seconds)",
                                            "Set average delay between supernova events",
                                            "shorter",
                                            "longer",
                                            10,
                                            300,
                                            20};
} // namespace

// Members are built in the header's declaration order. Each box therefore exists before its
// children ask for its handle, and `mode` and `camera` exist before their buttons join them. Stars
// box height: 4 * 62 + 18 = 266. Sliders inside a box are 12 narrower, leaving 6 on each side. The
// button sits at 282 + 261 - 100 = 443, so its right edge meets the right column's edge.
QuasmirPage::QuasmirPage(Form& form, TabSheet& page)
    : modeBox(page.handle(), "Quasmir Mode", boundsOf(8, 4, columnWidth, 76)),
      QmClassicRB(modeBox.handle(), mode, "Mostly Classic", boundsOf(10, 16, 240, 18)),
      QmSpinEnhancedRB(modeBox.handle(), mode, "Slow Spin", boundsOf(10, 35, 240, 18)),
      QmRandomRB(modeBox.handle(), mode, "Random", boundsOf(10, 54, 240, 18)),
      starsBox(page.handle(), "Stars", boundsOf(8, 84, columnWidth, 4 * sliderStep + 18)),
      StarMaximumTBar(form, starsBox.handle(), starMaximumSpec, 6, 14, columnWidth - 12),
      NeighboursTBar(form, starsBox.handle(), neighboursSpec, 6, 14 + sliderStep, columnWidth - 12),
      DistanceTBar(form, starsBox.handle(), distanceSpec, 6, 14 + 2 * sliderStep, columnWidth - 12),
      StarSizeTBar(form, starsBox.handle(), starSizeSpec, 6, 14 + 3 * sliderStep, columnWidth - 12),
      blackHoleBox(page.handle(), "Black Hole", boundsOf(rightColumn, 4, columnWidth, 132)),
      AcretionDensityTBar(form, blackHoleBox.handle(), accretionDensitySpec, 6, 14,
                          columnWidth - 12),
      visualsBox(blackHoleBox.handle(), "Accretion Disk Visuals",
                 boundsOf(6, 78, columnWidth - 12, 46)),
      QMBlackHoleVisuals(visualsBox.handle(), " Enhanced (fill-rate expensive)",
                         boundsOf(10, 18, 230, 18)),
      QMSpeedOfTimeTBar(form, page.handle(), speedOfTimeSpec, rightColumn, 140, columnWidth),
      SupernovaPeriodTBar(form, page.handle(), supernovaPeriodSpec, rightColumn, 204, columnWidth),
      cameraBox(page.handle(), "Camera Mode", boundsOf(rightColumn, 268, columnWidth, 76)),
      QMCamClassic(cameraBox.handle(), camera, "Classic (stationary)", boundsOf(10, 16, 240, 18)),
      QMCamOrbit(cameraBox.handle(), camera, "Mostly Orbiting", boundsOf(10, 35, 240, 18)),
      QMCamMeteor(cameraBox.handle(), camera, "Orbiting + Meteor Tracking",
                  boundsOf(10, 54, 240, 18)),
      QuasmirButton(page.handle(), "Default Values",
                    boundsOf(rightColumn + columnWidth - 100, 356, 100, 25))
{
}

// The bindings point into the given settings object, so they are used at once and not kept.
std::vector<SliderBinding> QuasmirPage::sliders(QuasmirSettings& quasmir)
{
    return {
        boundTo(StarMaximumTBar, quasmir.maximumNumberOfStars),
        boundTo(NeighboursTBar, quasmir.numberOfNeighbours),
        boundTo(DistanceTBar, quasmir.distanceToNeighbours),
        boundTo(StarSizeTBar, quasmir.starSize),
        boundTo(AcretionDensityTBar, quasmir.accretionDiskDensity),
        boundTo(QMSpeedOfTimeTBar, quasmir.speedOfTime),
        boundTo(SupernovaPeriodTBar, quasmir.supernovaPeriod),
    };
}

void QuasmirPage::LoadQuasmirPage(QuasmirSettings& quasmir)
{
    loadSliders(sliders(quasmir));
    // Any nonzero stored value checks the box.
    QMBlackHoleVisuals.setChecked(quasmir.enhanceAccretionDisk != 0);
    // A stored index outside 0 to 2 leaves every button unchecked.
    checkChoice(modes(), quasmir.quasmirMode);
    checkChoice(cameras(), quasmir.cameraMode);
}

void QuasmirPage::SaveQuasmirPage(QuasmirSettings& quasmir)
{
    saveSliders(sliders(quasmir));
    quasmir.enhanceAccretionDisk = QMBlackHoleVisuals.checked() ? 1 : 0;
    // With no button checked, the stored mode keeps its previous value.
    storeChoice(modes(), quasmir.quasmirMode);
    storeChoice(cameras(), quasmir.cameraMode);
}

// The position in this list is the stored value: 0 classic, 1 slow spin, 2 random.
std::vector<RadioButton*> QuasmirPage::modes()
{
    return {&QmClassicRB, &QmSpinEnhancedRB, &QmRandomRB};
}

std::vector<RadioButton*> QuasmirPage::cameras()
{
    return {&QMCamClassic, &QMCamOrbit, &QMCamMeteor};
}
