/*
 * Picks which of the two scenes to run, letting a digit after the command's switch letter override
 * the stored choice before it is read.
 */
#include "SceneChoice.h"

#include "ApplicationObject.h"

namespace {
bool isSceneDigit(char c)
{
    return c == '0' || c == '1';
}
} // namespace

SceneKind chooseSceneKind(ApplicationObject& app, const char* command, int randomValue)
{
    // For example "/S1" stores 1; the short-circuit stops at any terminator.
    if (command && command[0] && (command[1] == 's' || command[1] == 'S') &&
        isSceneDigit(command[2]))
        app.global->activeScreenSaver = command[2] - '0';
    if (!app.previewMode) {
        if (app.global->activeScreenSaver == 0)
            return SceneKind::marvane;
        if (app.global->activeScreenSaver == 1)
            return SceneKind::quasmir;
    }
    // Scales rand()'s 0..32767 to 0..1: 16384 gives marvane, 16383 quasmir.
    float r = static_cast<float>(randomValue) * (1.0f / 32767.0f);
    return r > 0.5f ? SceneKind::marvane : SceneKind::quasmir;
}
