/*
 * Keeps one settings pointer for the plug-in; each set replaces the previous one.
 */
#include "PluginSettings.h"

namespace {
ApplicationObject* currentSettings = nullptr;
} // namespace

ApplicationObject* pluginSettings()
{
    return currentSettings;
}

void setPluginSettings(ApplicationObject* settings)
{
    currentSettings = settings;
}
