#pragma once
#include "AudioSettings.h"
#include "DisplaySettings.h"
#include "GlobalSettings.h"
#include "MarvaneSceneSettings.h"
#include "NebulaSettings.h"
#include "QuasmirSettings.h"
#include "RasterizerSettings.h"

constexpr const char* settingsBasePath = "\\SOFTWARE\\Brell\\Marvane\\1.2";

// Owns every settings group and the run-mode flags. One per process; plug-ins receive it
// through getRasterizer and keep it for the run.
class ApplicationObject
{
  public:
    ApplicationObject();
    virtual ~ApplicationObject();
    ApplicationObject(const ApplicationObject&) = delete;
    ApplicationObject& operator=(const ApplicationObject&) = delete;

    // Saves every group but Rasterizer; the settings program's job, never the saver's.
    void saveAll();

    // The process-wide application object, set by whoever creates the one of the run.
    static ApplicationObject* current;

    AudioSettings* audio;
    DisplaySettings* display;
    GlobalSettings* global;
    QuasmirSettings* quasmir;
    MarvaneSceneSettings* marvaneScene;
    NebulaSettings* nebula;
    RasterizerSettings* rasterizer;
    bool previewMode = false;
    bool saverMode = false;
    bool configureMode = false;
    bool passwordChangeMode = false;
    bool showScreenFrame = false;
    bool showDeviceInfo = false;
};
