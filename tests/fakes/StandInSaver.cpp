// The saver program with the stand-in scene in place of the real ones, so whole-program tests
// can drive its windows. The scene behaves as the host does: a close request closes at once
// unless the desktop asks for a password, and the music and password prompt are the saver's.
// MARVANE_SCENE_FAILURE set to "exception", "out of memory", "access violation" or "terminate"
// makes its frames fail that way; MARVANE_SCENE_START_FAILURE its start.
#include "SceneFactory.h"
#include "StandInScene.h"

#include <windows.h>

#include <cstring>

namespace {
struct NamedFailure
{
    const char* name;
    StandInScene::Failure failure;
};

const NamedFailure namedFailures[] = {
    {"exception", StandInScene::Failure::exception},
    {"out of memory", StandInScene::Failure::outOfMemory},
    {"access violation", StandInScene::Failure::accessViolation},
    {"terminate", StandInScene::Failure::terminate},
};

StandInScene::Failure failureAsked(const char* variable)
{
    char text[32] = {};
    GetEnvironmentVariableA(variable, text, sizeof text);
    for (const NamedFailure& named : namedFailures) {
        if (std::strcmp(text, named.name) == 0)
            return named.failure;
    }
    return StandInScene::Failure::none;
}

SceneHost* makeStandInScene(RasterizerBase* rasterizer, const char*)
{
    auto* scene = new StandInScene(rasterizer);
    scene->hostBehaviour = true;
    scene->failureInFrame = failureAsked("MARVANE_SCENE_FAILURE");
    scene->failureInStart = failureAsked("MARVANE_SCENE_START_FAILURE");
    return scene;
}

const bool standInSceneInstalled = (setSceneFactory(makeStandInScene), true);
} // namespace
