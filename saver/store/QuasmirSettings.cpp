/*
 * Gives the Quasmir group its defaults, applied in the constructor before any load, and lists its
 * ten values by stored name: three reals and seven integers.
 */
#include "QuasmirSettings.h"

QuasmirSettings::QuasmirSettings(const char* basePath) : SettingsGroup(basePath, "Quasmir")
{
    resetDefaults();
}

void QuasmirSettings::resetDefaults()
{
    // Defaults: 175 stars at most, 3 neighbours at 7.5, supernova period 60, disk density 100,
    // star size 1.2; the three remaining integers start at 1.
    maximumNumberOfStars = 175;
    numberOfNeighbours = 3;
    distanceToNeighbours = 7.5f;
    supernovaPeriod = 60;
    accretionDiskDensity = 100;
    starSize = 1.2f;
    speedOfTime = 1.0f;
    cameraMode = 1;
    enhanceAccretionDisk = 1;
    quasmirMode = 1;
}

std::vector<SettingValue> QuasmirSettings::values()
{
    return {SettingValue::integer("Maximum Number Of Stars", maximumNumberOfStars),
            SettingValue::integer("Number Of Neighbours", numberOfNeighbours),
            SettingValue::real("Distance To Neighbours", distanceToNeighbours),
            SettingValue::integer("Supernova Period", supernovaPeriod),
            SettingValue::integer("Accretion Disk Density", accretionDiskDensity),
            SettingValue::real("Star Size", starSize),
            SettingValue::real("Speed Of Time", speedOfTime),
            SettingValue::integer("Camera Mode", cameraMode),
            SettingValue::integer("Enhance Accretion Disk", enhanceAccretionDisk),
            SettingValue::integer("Quasmir Mode", quasmirMode)};
}
