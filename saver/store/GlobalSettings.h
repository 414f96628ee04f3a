#pragma once
#include "SettingsGroup.h"

// Scene choice, priority, the frame-rate and progress texts, and the saver's own password.
// The key also holds "HWND", the running scene's window, outside the group and its checksum.
class GlobalSettings : public SettingsGroup
{
  public:
    static constexpr int hashedPasswordSize = 32;

    explicit GlobalSettings(const char* basePath);

    void resetDefaults() override;
    std::vector<SettingValue> values() override;

    int activeScreenSaver;
    int priority;
    int showFramerate;
    int showNebulaRefinementProgress;
    int passwordProtectionScheme;
    unsigned char hashedPassword[hashedPasswordSize];
    int hashedPasswordLength;
};
