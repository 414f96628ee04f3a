/*
 * Declares the Display page's controls, which are built from a TabSheet with hints from a Form,
 * and its load and save of DisplaySettings. bindingLines owns the binding help labels, two per
 * binding line.
 */
#pragma once
#include "Button.h"
#include "ComboBox.h"
#include "DisplaySettings.h"
#include "GroupBox.h"
#include "Label.h"
#include "SliderBox.h"
#include "TabSheet.h"

#include <memory>
#include <vector>

class Form;

// The Display page: the full-screen mode, frame rate, motion blur and gamma.
class DisplayPage
{
  public:
    DisplayPage(Form& form, TabSheet& page);

    void LoadDisplayPage(DisplaySettings& display);
    void SaveDisplayPage(DisplaySettings& display);

    GroupBox resolutionBox;
    ComboBox DisplayModes;
    GroupBox frameRateBox;
    ComboBox FrameRate;
    SliderBox MotionBlurTBar;
    SliderBox GammaTBar;
    GroupBox bindingsBox;
    std::vector<std::unique_ptr<Label>> bindingLines;
    Button DpyDefaults;

  private:
    std::vector<SliderBinding> sliders(DisplaySettings& display);
};
