/*
 * Creates the seven settings groups under the shared base path and loads each at once, deletes
 * them all on destruction, and saves six of them back in saveAll.
 */
#include "ApplicationObject.h"

#include <windows.h>

#include <cstdlib>

ApplicationObject* ApplicationObject::current = nullptr;

namespace {
template <class Group> Group* loaded(Group* group)
{
    group->load();
    return group;
}
} // namespace

ApplicationObject::ApplicationObject()
{
    // Seeds the C random generator from the tick count, so rand differs between runs.
    std::srand(GetTickCount());
    audio = loaded(new AudioSettings(settingsBasePath));
    display = loaded(new DisplaySettings(settingsBasePath));
    global = loaded(new GlobalSettings(settingsBasePath));
    quasmir = loaded(new QuasmirSettings(settingsBasePath));
    marvaneScene = loaded(new MarvaneSceneSettings(settingsBasePath));
    nebula = loaded(new NebulaSettings(settingsBasePath));
    rasterizer = loaded(new RasterizerSettings(settingsBasePath));
}

ApplicationObject::~ApplicationObject()
{
    delete audio;
    delete display;
    delete global;
    delete quasmir;
    delete marvaneScene;
    delete nebula;
    delete rasterizer;
}

void ApplicationObject::saveAll()
{
    audio->save();
    display->save();
    global->save();
    quasmir->save();
    marvaneScene->save();
    nebula->save();
}
