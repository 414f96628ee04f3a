// The saver program with the stand-in scene in place of the real ones, so whole-program tests
// can drive its windows. The scene behaves as the host does: a close request closes at once
// unless the desktop asks for a password, and the music and password prompt are the saver's.
// MARVANE_SCENE_FAILURE set to "exception" or "out of memory" makes its frames fail that way.
#include "SceneFactory.h"
#include "StandInScene.h"

#include <windows.h>

#include <cstring>

namespace {
StandInScene::Failure failureAsked()
{
    char text[32] = {};
    GetEnvironmentVariableA("MARVANE_SCENE_FAILURE", text, sizeof text);
    if (std::strcmp(text, "exception") == 0)
        return StandInScene::Failure::exception;
    if (std::strcmp(text, "out of memory") == 0)
        return StandInScene::Failure::outOfMemory;
    return StandInScene::Failure::none;
}

SceneHost* makeStandInScene(RasterizerBase* rasterizer, const char*)
{
    auto* scene = new StandInScene(rasterizer);
    scene->hostBehaviour = true;
    scene->failureInFrame = failureAsked();
    return scene;
}

const bool standInSceneInstalled = (setSceneFactory(makeStandInScene), true);
} // namespace
