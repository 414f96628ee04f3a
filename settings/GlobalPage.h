#pragma once
#include "CheckBox.h"
#include "GlobalSettings.h"
#include "GroupBox.h"
#include "Label.h"
#include "RadioButton.h"
#include "TabSheet.h"
#include "TrackBar.h"

#include <memory>
#include <vector>

class Form;

// The Global page: the scene, statistics, priority and password scheme.
class GlobalPage
{
  public:
    GlobalPage(Form& form, TabSheet& page);

    void LoadGlobalPage(const GlobalSettings& global);
    void SaveGlobalPage(GlobalSettings& global) const;

    GroupBox saverBox;
    RadioGroup saver;
    RadioButton MVssRButton;
    RadioButton QMssRButton;
    RadioButton RDssRButton;
    GroupBox statisticsBox;
    CheckBox FrameRateCheckBox;
    CheckBox NebulaProgressCheckbox;
    GroupBox priorityBox;
    TrackBar PriorityTBar;
    std::vector<std::unique_ptr<Label>> priorityLabels;
    GroupBox bindingsBox;
    Label speedKeys;
    Label speedMeaning;
    GroupBox PWDGroupBox;
    RadioGroup password;
    RadioButton PWDmvane;
    RadioButton PWDwindows;
};

// The saver numbers priorities 1 idle to 4 real time; the bar shows them one lower.
int priorityPosition(int priority);
int priorityValue(int position);
