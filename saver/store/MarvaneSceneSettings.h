#pragma once
#include "SettingsGroup.h"

// Settings of the Marvane scene: how many elements of each class it creates.
class MarvaneSceneSettings : public SettingsGroup
{
  public:
    explicit MarvaneSceneSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    float speedOfTime;
    int trailers;
    int meteors;
    int worms;
    int spinners;
    int tubifex;
    int debris;
    int staticCamera;
    float cellSize;
};
