/*
 * Waits for the scene to store the given window as Global "HWND", reading the setting every 50 ms
 * and serving the saver between reads.
 */
#include "SceneStart.h"

#include "SettingsRegistry.h"

namespace {
constexpr DWORD sliceMs = 50;
} // namespace

bool waitForSceneStart(RunningProgram& saver, HWND window, DWORD timeoutMs)
{
    // The handle is compared as a DWORD, the width of the stored value.
    const auto expected = static_cast<DWORD>(reinterpret_cast<INT_PTR>(window));
    for (DWORD waited = 0; waited < timeoutMs; waited += sliceMs) {
        DWORD stored = 0;
        if (readStoredDword("Global", "HWND", stored) && stored == expected)
            return true;
        saver.waitForEnd(sliceMs);
    }
    return false;
}
