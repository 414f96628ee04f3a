/*
 * Builds the Marvane page's controls and moves MarvaneSceneSettings between them. Six creature
 * sliders sit in two columns of three inside the creatures box, with debris and time speed below
 * it. sliders() pairs all eight boxes with their settings fields for load and save, and the camera
 * is a two-button radio group.
 */
#include "MarvanePage.h"

namespace {
// Each slider is 256 wide, the right column starts 264 after the left, and rows are 62 apart, so
// the creatures box is 3 * 62 + 18 = 204 high.
constexpr int halfWidth = 256;
constexpr int leftColumn = 6;
constexpr int rightColumn = 270;
constexpr int sliderStep = 62;

constexpr SliderSpec spinnersSpec = {"Spinners", nullptr, "fewer", "more", 0, 8, 1};
constexpr SliderSpec wormsSpec = {"Worms", nullptr, "fewer", "more", 0, 8, 1};
constexpr SliderSpec tubifexSpec = {"Tubifex", nullptr, "fewer", "more", 0, 25, 1};
constexpr SliderSpec meteorsSpec = {"Meteors", nullptr, "fewer", "more", 0, 8, 1};
constexpr SliderSpec trailersSpec = {"Trailers", nullptr, "fewer", "more", 0, 20, 1};
constexpr SliderSpec cellSizeSpec = {
    "Size (%)", "Trade visual quality for performance by increasing or decreasing size of objects",
    "smaller",  "larger",
    50,         200,
    5};
constexpr SliderSpec debrisSpec = {"Space Debris", nullptr, "less", "more", 0, 2000, 100};
constexpr SliderSpec timeSpeedSpec = {
    "Speed of Time (%)", "Speed up or slowdown animation speed", "less", "more", 50, 200, 10};
// These are the stored camera values: 1 for the drifting classic view, 0 for tracking.
constexpr int staticCamera = 1;
constexpr int trackingCamera = 0;
} // namespace

MarvanePage::MarvanePage(Form& form, TabSheet& page)
    : creaturesBox(page.handle(), "Creatures", boundsOf(8, 4, 532, 3 * sliderStep + 18)),
      SpinnersTBar(form, creaturesBox.handle(), spinnersSpec, leftColumn, 14, halfWidth),
      WormsTBar(form, creaturesBox.handle(), wormsSpec, leftColumn, 14 + sliderStep, halfWidth),
      TubifexTBar(form, creaturesBox.handle(), tubifexSpec, leftColumn, 14 + 2 * sliderStep,
                  halfWidth),
      MeteorsTBar(form, creaturesBox.handle(), meteorsSpec, rightColumn, 14, halfWidth),
      TrailersTBar(form, creaturesBox.handle(), trailersSpec, rightColumn, 14 + sliderStep,
                   halfWidth),
      CellSizeTBar(form, creaturesBox.handle(), cellSizeSpec, rightColumn, 14 + 2 * sliderStep,
                   halfWidth),
      DebrisTBar(form, page.handle(), debrisSpec, 8, 212, 262),
      TimeSpeedTBar(form, page.handle(), timeSpeedSpec, 278, 212, 262),
      cameraBox(page.handle(), "Camera Mode", boundsOf(8, 276, 400, 58)),
      MVCamClassic(cameraBox.handle(), camera, "Classic (slowly drifting in space)",
                   boundsOf(10, 16, 380, 18)),
      MVCamTrackMeteor(cameraBox.handle(), camera, "Following and tracking the creatures",
                       boundsOf(10, 35, 380, 18)),
      MarvaneButton(page.handle(), "Default Values", boundsOf(440, 309, 100, 25))
{
    // Tracking stays checked until a load says otherwise.
    MVCamTrackMeteor.setChecked(true);
}

// Load and save use this same list, so a slider added here is both loaded and saved.
std::vector<SliderBinding> MarvanePage::sliders(MarvaneSceneSettings& scene)
{
    return {boundTo(SpinnersTBar, scene.spinners), boundTo(WormsTBar, scene.worms),
            boundTo(TubifexTBar, scene.tubifex),   boundTo(MeteorsTBar, scene.meteors),
            boundTo(TrailersTBar, scene.trailers), boundTo(CellSizeTBar, scene.cellSize),
            boundTo(DebrisTBar, scene.debris),     boundTo(TimeSpeedTBar, scene.speedOfTime)};
}

void MarvanePage::LoadMarvanePage(MarvaneSceneSettings& scene)
{
    loadSliders(sliders(scene));
    // Any non-zero stored value shows Classic.
    if (scene.staticCamera != 0)
        MVCamClassic.setChecked(true);
    else
        MVCamTrackMeteor.setChecked(true);
}

void MarvanePage::SaveMarvanePage(MarvaneSceneSettings& scene)
{
    saveSliders(sliders(scene));
    // Saves exactly 1 or 0, whatever value was loaded.
    scene.staticCamera = MVCamClassic.checked() ? staticCamera : trackingCamera;
}
