/*
 * Declares the Marvane page's controls, built from a TabSheet with hints from a Form, and its load
 * and save of MarvaneSceneSettings. The private sliders list pairs the eight slider boxes with
 * their settings fields for both directions.
 */
#pragma once
#include "Button.h"
#include "GroupBox.h"
#include "MarvaneSceneSettings.h"
#include "RadioButton.h"
#include "SliderBox.h"
#include "TabSheet.h"

#include <vector>

class Form;

// The Marvane page: how many creatures of each kind, their size, the clock and the camera.
class MarvanePage
{
  public:
    MarvanePage(Form& form, TabSheet& page);

    void LoadMarvanePage(MarvaneSceneSettings& scene);
    void SaveMarvanePage(MarvaneSceneSettings& scene);

    GroupBox creaturesBox;
    SliderBox SpinnersTBar;
    SliderBox WormsTBar;
    SliderBox TubifexTBar;
    SliderBox MeteorsTBar;
    SliderBox TrailersTBar;
    SliderBox CellSizeTBar;
    SliderBox DebrisTBar;
    SliderBox TimeSpeedTBar;
    GroupBox cameraBox;
    RadioGroup camera;
    RadioButton MVCamClassic;
    RadioButton MVCamTrackMeteor;
    Button MarvaneButton;

  private:
    std::vector<SliderBinding> sliders(MarvaneSceneSettings& scene);
};
