/*
 * Gives the Nebula group its defaults, applied in the constructor before any load, and lists its
 * five integer values by stored name.
 */
#include "NebulaSettings.h"

NebulaSettings::NebulaSettings(const char* basePath) : SettingsGroup(basePath, "Nebula")
{
    resetDefaults();
}

void NebulaSettings::resetDefaults()
{
    showNebula = 1;
    nebulaBrightness = 100;
    starDensity = 32;
    // The initial detail defaults to 0 and the final to 2.
    initialCloudDetail = 0;
    finalCloudDetail = 2;
}

std::vector<SettingValue> NebulaSettings::values()
{
    return {SettingValue::integer("Show Nebula", showNebula),
            SettingValue::integer("Nebula Brightness", nebulaBrightness),
            SettingValue::integer("Star Density", starDensity),
            SettingValue::integer("Initial Cloud Detail", initialCloudDetail),
            SettingValue::integer("Final Cloud Detail", finalCloudDetail)};
}
