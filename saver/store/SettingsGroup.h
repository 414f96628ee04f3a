#pragma once
#include "SettingValue.h"

#include <vector>

// A record of one registry key's values with built-in defaults. Checksummed groups store "CRC"
// over their values in save order and fall back to their defaults as a whole when it fails.
class SettingsGroup
{
  public:
    static constexpr int pathSize = 256;

    SettingsGroup(const char* basePath, const char* keyName, bool checksummed = true);
    virtual ~SettingsGroup() = default;

    virtual void resetDefaults() = 0;
    virtual void save();
    virtual void load();

    const char* keyPath() const { return keyPathText; }

    // The group's values in save and load order.
    virtual std::vector<SettingValue> values() = 0;

  private:
    char basePathText[pathSize];
    char keyPathText[pathSize];
    bool checksummed;
};
