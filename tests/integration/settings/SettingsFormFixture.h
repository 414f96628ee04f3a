#pragma once
#include "ApplicationObject.h"
#include "TSettingsForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A settings form of this process over the test prefix's registry, which starts empty.
class SettingsFormFixture : public testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the form, loading what the registry holds.
    TSettingsForm& open();
    // Closes the form as the user does; it writes its groups.
    void close();
    // The groups as a fresh load from the registry finds them.
    static std::unique_ptr<ApplicationObject> stored();
    // Saves the groups as the settings program would have written them before.
    static void store(ApplicationObject& settings);

    std::unique_ptr<TSettingsForm> form;
};

// Clicks a control the way a user's click reaches it.
void click(const Control& control);
// Moves a track bar the way a user's drag does: the bar moves, then its parent is told.
void drag(TrackBar& bar, int position);
std::string panelText(const SliderBox& slider);
