/*
 * Declares the page's controls as public members, in the order the constructor needs: each group
 * box comes before the controls placed in it, and each RadioGroup comes before its buttons. The
 * form reaches these members directly to wire the defaults button. The private helpers build the
 * slider and radio-button lists that load and save share.
 */
#pragma once
#include "Button.h"
#include "CheckBox.h"
#include "GroupBox.h"
#include "QuasmirSettings.h"
#include "RadioButton.h"
#include "SliderBox.h"
#include "TabSheet.h"

class Form;

// The Quasmir page: the star field, the black hole, the clock and the camera.
class QuasmirPage
{
  public:
    QuasmirPage(Form& form, TabSheet& page);

    void LoadQuasmirPage(QuasmirSettings& quasmir);
    void SaveQuasmirPage(QuasmirSettings& quasmir);

    GroupBox modeBox;
    RadioGroup mode;
    RadioButton QmClassicRB;
    RadioButton QmSpinEnhancedRB;
    RadioButton QmRandomRB;
    GroupBox starsBox;
    SliderBox StarMaximumTBar;
    SliderBox NeighboursTBar;
    SliderBox DistanceTBar;
    SliderBox StarSizeTBar;
    GroupBox blackHoleBox;
    SliderBox AcretionDensityTBar;
    GroupBox visualsBox;
    CheckBox QMBlackHoleVisuals;
    SliderBox QMSpeedOfTimeTBar;
    SliderBox SupernovaPeriodTBar;
    GroupBox cameraBox;
    RadioGroup camera;
    RadioButton QMCamClassic;
    RadioButton QMCamOrbit;
    RadioButton QMCamMeteor;
    Button QuasmirButton;

  private:
    std::vector<SliderBinding> sliders(QuasmirSettings& quasmir);
    std::vector<RadioButton*> modes();
    std::vector<RadioButton*> cameras();
};
