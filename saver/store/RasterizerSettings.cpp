/*
 * Gives the Rasterizer group its defaults and lists its four text values; the constructor passes
 * false as a third argument, which the other groups do not.
 */
#include "RasterizerSettings.h"

#include <cstdio>

RasterizerSettings::RasterizerSettings(const char* basePath)
    : SettingsGroup(basePath, "Rasterizer", false)
{
    resetDefaults();
}

void RasterizerSettings::resetDefaults()
{
    // The device text is cut to 255 characters.
    std::snprintf(directX7Driver, sizeof directX7Driver, "%s",
                  "Primary Display Driver \\ Hardware acceleration through Direct3D HAL");
    // All three plug-in names default to the same file; each buffer cuts its text at 63
    // characters.
    std::snprintf(settingsRasterizerDll, sizeof settingsRasterizerDll, "%s", "mv_ogl_rast.dll");
    std::snprintf(fullScreenRasterizerDll, sizeof fullScreenRasterizerDll, "%s", "mv_ogl_rast.dll");
    std::snprintf(displayPropertiesRasterizerDll, sizeof displayPropertiesRasterizerDll, "%s",
                  "mv_ogl_rast.dll");
}

std::vector<SettingValue> RasterizerSettings::values()
{
    return {
        SettingValue::text("DirectX7 Driver", directX7Driver),
        SettingValue::text("Settings Rasterizer DLL", settingsRasterizerDll),
        SettingValue::text("Full Screen Rasterizer DLL", fullScreenRasterizerDll),
        SettingValue::text("Display Properties Rasterizer DLL", displayPropertiesRasterizerDll)};
}
