/*
 * Gives the Display group its defaults, applied in the constructor before any load, and lists its
 * four values by stored name, the gamma value as a real.
 */
#include "DisplaySettings.h"

#include <cstdio>

DisplaySettings::DisplaySettings(const char* basePath) : SettingsGroup(basePath, "Display")
{
    resetDefaults();
}

void DisplaySettings::resetDefaults()
{
    // The mode text is cut to 63 characters.
    std::snprintf(mode, sizeof mode, "%s", "800 x 600 x 16");
    framerateMode = 1;
    motionBlurValue = 0;
    gammaCorrectionValue = 1.0f;
}

std::vector<SettingValue> DisplaySettings::values()
{
    return {SettingValue::text("Mode", mode),
            SettingValue::integer("Framerate Mode", framerateMode),
            SettingValue::integer("Motion Blur Value", motionBlurValue),
            SettingValue::real("Gamma Correction Value", gammaCorrectionValue)};
}
