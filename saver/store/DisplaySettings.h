#pragma once
#include "SettingsGroup.h"

// Full-screen display mode, frame pacing, motion blur and brightness gain.
class DisplaySettings : public SettingsGroup
{
  public:
    explicit DisplaySettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    char mode[64];
    int framerateMode;
    int motionBlurValue;
    float gammaCorrectionValue;
};
