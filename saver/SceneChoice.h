#pragma once

class ApplicationObject;

enum class SceneKind
{
    marvane,
    quasmir,
};

// Applies a scene digit after "/s" to Global "Active Screen Saver" (in memory only), then picks
// the scene: the stored choice in full screen, otherwise a coin toss over `randomValue` (rand()).
SceneKind chooseSceneKind(ApplicationObject& app, const char* command, int randomValue);
