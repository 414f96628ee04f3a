#pragma once
#include <ostream>
#include <string>

// A full-screen run of a scene through one rasterizer plug-in.
struct PluginRun
{
    const char* name;
    const char* plugin;
    const char* pictureSuffix; // of the pictures kept from the run
};

// The Glide plug-ins draw on the stand-in card, whose full-screen picture fills the screen.
inline constexpr PluginRun pluginRuns[] = {
    {"OpenGl", "mv_ogl_rast.dll", ""},
    {"Direct3D", "mv_d3d_rast.dll", "-d3d"},
    {"Glide3", "mv_gl3x_rast.dll", "-gl3x"},
    {"Glide2", "mv_gl2x_rast.dll", "-gl2x"},
};

// Where a picture of the run is kept beside the run's other artefacts: "marvane-scene" of the
// Direct3D run becomes "marvane-scene-d3d.png" there.
inline std::string picturePath(const char* picture, const PluginRun& run)
{
    return std::string(MARVANE_ARTEFACTS "/") + picture + run.pictureSuffix + ".png";
}

// Names the run in a failed test's report.
inline void PrintTo(const PluginRun& run, std::ostream* out)
{
    *out << run.name;
}
