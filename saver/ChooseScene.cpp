// The saver's own scenes, installed for the run modes; the test programs install stand-ins
// in their place.
#include "ApplicationObject.h"
#include "MarvaneScene.h"
#include "SceneChoice.h"
#include "SceneFactory.h"

#include <cstdlib>

namespace {
// The Quasmir scene is not part of the saver yet: choosing it makes no scene.
SceneHost* chooseScene(RasterizerBase* rasterizer, const char* command)
{
    ApplicationObject& app = *ApplicationObject::current;
    if (chooseSceneKind(app, command, std::rand()) == SceneKind::marvane)
        return new MarvaneScene(rasterizer);
    return nullptr;
}

const bool scenesInstalled = (setSceneFactory(chooseScene), true);
} // namespace
