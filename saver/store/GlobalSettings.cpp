/*
 * Gives the Global group its defaults, applied in the constructor, and lists its six values; the
 * password hash is the one binary value.
 */
#include "GlobalSettings.h"

#include <cstring>

GlobalSettings::GlobalSettings(const char* basePath) : SettingsGroup(basePath, "Global")
{
    resetDefaults();
}

void GlobalSettings::resetDefaults()
{
    activeScreenSaver = 2;
    priority = 1;
    showFramerate = 0;
    showNebulaRefinementProgress = 0;
    passwordProtectionScheme = 0;
    // The hash buffer is cleared and its length set to the full 32 bytes, the length the binary
    // value is listed with.
    std::memset(hashedPassword, 0, sizeof hashedPassword);
    hashedPasswordLength = hashedPasswordSize;
}

std::vector<SettingValue> GlobalSettings::values()
{
    return {SettingValue::integer("Active Screen Saver", activeScreenSaver),
            SettingValue::integer("Priority", priority),
            SettingValue::integer("Show Framerate", showFramerate),
            SettingValue::integer("Show Nebula Refinement Progress", showNebulaRefinementProgress),
            SettingValue::integer("Password protection scheme", passwordProtectionScheme),
            SettingValue::binary("Hashed Password", hashedPassword, hashedPasswordLength)};
}
