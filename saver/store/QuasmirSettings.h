/*
 * Declares the Quasmir group's ten stored fields, which the constructor fills with defaults; a
 * load can then replace them, and values() lists them by stored name.
 */
#pragma once
#include "SettingsGroup.h"

// Settings of the Quasmir star field.
class QuasmirSettings : public SettingsGroup
{
  public:
    explicit QuasmirSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    int maximumNumberOfStars;
    int numberOfNeighbours;
    float distanceToNeighbours;
    int supernovaPeriod;
    int accretionDiskDensity;
    int enhanceAccretionDisk;
    int cameraMode;
    float starSize;
    float speedOfTime;
    int quasmirMode;
};
