/*
 * Holds one process-wide factory pointer; until setSceneFactory gives one, createScene makes
 * nothing.
 */
#include "SceneFactory.h"

namespace {
SceneFactory currentFactory = nullptr;
} // namespace

SceneHost* createScene(RasterizerBase* rasterizer, const char* command)
{
    return currentFactory ? currentFactory(rasterizer, command) : nullptr;
}

void setSceneFactory(SceneFactory factory)
{
    currentFactory = factory;
}
