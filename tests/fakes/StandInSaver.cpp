// The saver program with the stand-in scene in place of the real ones, so whole-program tests
// can drive its windows. A close request closes at once, as on Windows NT without a password.
#include "SceneFactory.h"
#include "StandInScene.h"

namespace {
SceneHost* makeStandInScene(RasterizerBase* rasterizer, const char*)
{
    auto* scene = new StandInScene(rasterizer);
    scene->closesOnRequest = true;
    return scene;
}

const bool standInSceneInstalled = (setSceneFactory(makeStandInScene), true);
} // namespace
