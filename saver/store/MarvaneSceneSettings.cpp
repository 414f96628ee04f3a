/*
 * Sets the Marvane group's defaults, applied in the constructor before any load, and lists its
 * nine values: two reals and seven integers.
 */
#include "MarvaneSceneSettings.h"

MarvaneSceneSettings::MarvaneSceneSettings(const char* basePath)
    : SettingsGroup(basePath, "Marvane")
{
    resetDefaults();
}

void MarvaneSceneSettings::resetDefaults()
{
    // Speed of time and cell size start at 1.0; the seven counts and flags start between 0 and 60.
    speedOfTime = 1.0f;
    trailers = 12;
    spinners = 2;
    meteors = 1;
    worms = 4;
    debris = 60;
    tubifex = 16;
    staticCamera = 0;
    cellSize = 1.0f;
}

std::vector<SettingValue> MarvaneSceneSettings::values()
{
    return {SettingValue::real("Speed Of Time", speedOfTime),
            SettingValue::integer("Trailers", trailers),
            SettingValue::integer("Spinners", spinners),
            SettingValue::integer("Meteors", meteors),
            SettingValue::integer("Worms", worms),
            SettingValue::integer("Debris", debris),
            SettingValue::integer("Tubifex", tubifex),
            SettingValue::integer("Static Camera", staticCamera),
            SettingValue::real("Cell Size", cellSize)};
}
