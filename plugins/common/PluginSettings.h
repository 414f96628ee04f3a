#pragma once

class ApplicationObject;

// The application object last given to getRasterizer; the saver owns it for the whole run.
ApplicationObject* pluginSettings();
void setPluginSettings(ApplicationObject* settings);
