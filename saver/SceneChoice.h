#pragma once

class ApplicationObject;

enum class SceneKind
{
    marvane,
    quasmir,
};

// Applies a scene digit after "/s" to Global "Active Screen Saver" (in memory only), then picks
// the scene: a stored 0 or 1 outside the Display Properties preview; there, and for any other
// stored value, a coin toss over `randomValue` (rand()).
SceneKind chooseSceneKind(ApplicationObject& app, const char* command, int randomValue);
