#pragma once

class RasterizerBase;
class SceneHost;

// Makes the scene a run mode shows, for the rasterizer of the run. `command` is the command line
// from its first '/' in full-screen runs, null in previews. The scene is owned by the caller.
using SceneFactory = SceneHost* (*)(RasterizerBase* rasterizer, const char* command);

// Null when no scene can be made; the run mode then ends.
SceneHost* createScene(RasterizerBase* rasterizer, const char* command);
void setSceneFactory(SceneFactory factory);
