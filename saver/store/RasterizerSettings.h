#pragma once
#include "SettingsGroup.h"

// The plug-in file for each use and the Direct3D device. Stored without a checksum.
class RasterizerSettings : public SettingsGroup
{
  public:
    explicit RasterizerSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    char directX7Driver[256];
    char settingsRasterizerDll[64];
    char fullScreenRasterizerDll[64];
    char displayPropertiesRasterizerDll[64];
};
