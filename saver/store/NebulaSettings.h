#pragma once
#include "SettingsGroup.h"

// Settings of the nebula sky shared by both scenes.
class NebulaSettings : public SettingsGroup
{
  public:
    explicit NebulaSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    int initialCloudDetail;
    int finalCloudDetail;
    int starDensity;
    int showNebula;
    int nebulaBrightness;
};
