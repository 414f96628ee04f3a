/*
 * Builds the Global page's controls and moves GlobalSettings between them. The scene and password
 * choices are radio groups mapped to stored numbers. The priority is a trackbar whose positions
 * are the stored priority less one, labelled by a row of four names spread across the bar.
 */
#include "GlobalPage.h"

#include "Form.h"

#include <iterator>

namespace {
constexpr int sceneMarvane = 0;
constexpr int sceneQuasmir = 1;
constexpr int sceneRandom = 2;
constexpr int schemeMarvane = 0;
constexpr int schemeWindows = 1;
constexpr int priorityBarWidth = 384;
constexpr int priorityLabelWidth = 80;
constexpr COLORREF highColour = RGB(176, 160, 0);

struct PriorityLabel
{
    const char* text;
    DWORD alignment;
};

// There is one name per bar position. The end names are aligned left and right so their text sits
// at the bar's edges.
constexpr PriorityLabel priorityNames[] = {
    {"idle", SS_LEFT}, {"normal", SS_CENTER}, {"high", SS_CENTER}, {"real time", SS_RIGHT}};
constexpr int highLabel = 2;
constexpr int positionCount = static_cast<int>(std::size(priorityNames));
} // namespace

// For example, high is stored as 3 and sits at position 2, under the third label.
int priorityPosition(int priority)
{
    return priority - 1;
}

int priorityValue(int position)
{
    return position + 1;
}

GlobalPage::GlobalPage(Form& form, TabSheet& page)
    : saverBox(page.handle(), "Active Screen Saver", boundsOf(8, 4, 396, 42)),
      MVssRButton(saverBox.handle(), saver, "Marvane", boundsOf(10, 17, 100, 18)),
      QMssRButton(saverBox.handle(), saver, "Quasmir", boundsOf(120, 17, 100, 18)),
      RDssRButton(saverBox.handle(), saver, "Random", boundsOf(230, 17, 100, 18)),
      statisticsBox(page.handle(), "Statistics", boundsOf(8, 50, 396, 42)),
      FrameRateCheckBox(statisticsBox.handle(), "Frame rate", boundsOf(10, 17, 120, 18)),
      NebulaProgressCheckbox(statisticsBox.handle(), "Nebula refinement progress",
                             boundsOf(140, 17, 250, 18)),
      priorityBox(page.handle(), "Screen Saver Priority", boundsOf(8, 96, 396, 62)),
      PriorityTBar(priorityBox.handle(), boundsOf(6, 14, priorityBarWidth, 26), 0, 3, 1),
      bindingsBox(page.handle(), "Keyboad bindings", boundsOf(8, 162, 396, 34)),
      speedKeys(bindingsBox.handle(), "+/ -", boundsOf(10, 15, 30, 14)),
      speedMeaning(bindingsBox.handle(), "Speed up or slow down Time", boundsOf(42, 15, 300, 14)),
      PWDGroupBox(page.handle(), "Password protection scheme", boundsOf(8, 200, 396, 42)),
      PWDmvane(PWDGroupBox.handle(), password, "Marvane", boundsOf(10, 17, 100, 18)),
      PWDwindows(PWDGroupBox.handle(), password, "Windows default", boundsOf(120, 17, 150, 18))
{
    // Spreads the labels so that the last one ends at the bar's right edge: (384 - 80) / 3 = 101,
    // so the labels start at x 6, 107, 208 and 309, and the last ends at 389.
    int step = (priorityBarWidth - priorityLabelWidth) / (positionCount - 1);
    for (int i = 0; i < positionCount; ++i)
        priorityLabels.push_back(std::make_unique<Label>(
            priorityBox.handle(), priorityNames[i].text,
            boundsOf(6 + i * step, 42, priorityLabelWidth, 14), priorityNames[i].alignment));
    priorityLabels[highLabel]->setColour(highColour);
    Hints& hints = form.hints();
    hints.add(statisticsBox, "Show some performance statistics");
    hints.add(NebulaProgressCheckbox,
              "Show progress of backgorund task that improves nebula texture resolution");
    hints.add(priorityBox, "Choose idle or normal if you have a background task that must share "
                           "CPU time with Marvane");
}

void GlobalPage::LoadGlobalPage(const GlobalSettings& global)
{
    // Any scene number other than 0 or 1 shows Random, and any scheme other than 0 shows Windows.
    if (global.activeScreenSaver == sceneMarvane)
        MVssRButton.setChecked(true);
    else if (global.activeScreenSaver == sceneQuasmir)
        QMssRButton.setChecked(true);
    else
        RDssRButton.setChecked(true);
    FrameRateCheckBox.setChecked(global.showFramerate != 0);
    NebulaProgressCheckbox.setChecked(global.showNebulaRefinementProgress != 0);
    PriorityTBar.setPosition(priorityPosition(global.priority));
    if (global.passwordProtectionScheme == schemeMarvane)
        PWDmvane.setChecked(true);
    else
        PWDwindows.setChecked(true);
}

void GlobalPage::SaveGlobalPage(GlobalSettings& global) const
{
    // With no scene button checked, the stored scene is kept. The password scheme always gets a
    // value, Windows unless Marvane is checked.
    if (MVssRButton.checked())
        global.activeScreenSaver = sceneMarvane;
    else if (QMssRButton.checked())
        global.activeScreenSaver = sceneQuasmir;
    else if (RDssRButton.checked())
        global.activeScreenSaver = sceneRandom;
    global.showFramerate = FrameRateCheckBox.checked() ? 1 : 0;
    global.showNebulaRefinementProgress = NebulaProgressCheckbox.checked() ? 1 : 0;
    // The position maps back through priorityValue, the inverse of the mapping used on load.
    global.priority = priorityValue(PriorityTBar.position());
    global.passwordProtectionScheme = PWDmvane.checked() ? schemeMarvane : schemeWindows;
}
