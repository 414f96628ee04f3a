#pragma once
#include <windows.h>

#include <memory>

class ApplicationObject;
class RasterizerBase;
class SceneHost;

double nowSeconds();

template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(address));
}

// Loads the plug-in as the saver does, runs the scene `makeScene` returns in a 1024 x 768 window
// for 300 frames and prints "<label> through <device> at 1024 x 768: N frames/s".
// The caller has set the settings and reset the scene's lists.
using SceneMaker = std::unique_ptr<SceneHost> (*)(RasterizerBase* rasterizer);
void printPluginFrameRate(ApplicationObject& app, const char* pluginName, const char* label,
                          SceneMaker makeScene);
// The plug-in named on the command line, the OpenGL one when none is.
const char* benchPluginName(int argc, char** argv);
