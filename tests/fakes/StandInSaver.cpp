// The saver program with the stand-in scene in place of the real ones, so whole-program tests
// can drive its windows. The scene behaves as the host does: a close request closes at once
// unless the desktop asks for a password, and the music and password prompt are the saver's.
#include "SceneFactory.h"
#include "StandInScene.h"

namespace {
SceneHost* makeStandInScene(RasterizerBase* rasterizer, const char*)
{
    auto* scene = new StandInScene(rasterizer);
    scene->hostBehaviour = true;
    return scene;
}

const bool standInSceneInstalled = (setSceneFactory(makeStandInScene), true);
} // namespace
