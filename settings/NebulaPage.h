/*
 * Declares a settings page whose controls are public members placed on one tab sheet, so the form
 * can wire the two defaults buttons directly. LoadNebulaPage fills the controls from a
 * NebulaSettings and SaveNebulaPage writes them back. The page keeps the form's PageSizer by
 * reference, so the form must outlive it. The form sets only this page's width, and leaves the
 * height to the page.
 */
#pragma once
#include "Button.h"
#include "CheckBox.h"
#include "GroupBox.h"
#include "NebulaSettings.h"
#include "PageSizer.h"
#include "SliderBox.h"
#include "TabSheet.h"

#include <vector>

class Form;

// The Nebula page: background stars, and the clouds with their advanced options.
class NebulaPage
{
  public:
    NebulaPage(Form& form, TabSheet& page, PageSizer& sizer);

    void LoadNebulaPage(NebulaSettings& nebula);
    void SaveNebulaPage(NebulaSettings& nebula);
    void NebulaEnter();

    GroupBox starsBox;
    SliderBox StarDensityTBar;
    GroupBox nebulaeBox;
    CheckBox NebulaCBox;
    Button NebulaDefaults1;
    GroupBox AdvancedNebulaGBox;
    SliderBox StartupTexQualityTBar;
    SliderBox FinalTexQualityTBar;
    SliderBox NebulaBrightnessTBar;
    Button NebulaDefaults;

  private:
    std::vector<SliderBinding> sliders(NebulaSettings& nebula);

    PageSizer& sizer;
};
