/*
 * Routes the display API's enumerate and change calls through the file's static pointer to the
 * most recently built ScriptedDisplay. The constructor sets that pointer; the destructor clears it
 * and then resets the shared rastbase state.
 */
#include "ScriptedDisplay.h"
#include "RastbaseState.h"
#include <utility>

namespace {
ScriptedDisplay* active = nullptr;

void fillRecord(DEVMODEA* record, const DisplayMode& mode)
{
    // Only width, height and bits are written; the record's other fields keep whatever the caller
    // put there.
    record->dmPelsWidth = mode.width;
    record->dmPelsHeight = mode.height;
    record->dmBitsPerPel = mode.bits;
}
} // namespace

ScriptedDisplay::ScriptedDisplay(std::vector<DisplayMode> modes) : offered(std::move(modes))
{
    active = this;
    displayApi = {enumSettings, changeSettings};
}

ScriptedDisplay::~ScriptedDisplay()
{
    active = nullptr;
    resetRastbaseState();
}

BOOL WINAPI ScriptedDisplay::enumSettings(LPCSTR, DWORD index, DEVMODEA* mode)
{
    if (index == ENUM_CURRENT_SETTINGS) {
        fillRecord(mode, active->current);
        return TRUE;
    }
    if (index == ENUM_REGISTRY_SETTINGS) {
        fillRecord(mode, active->stored);
        return TRUE;
    }
    // The two special indexes are checked first. An index past the list ends enumeration with
    // FALSE, as the real enumeration does after its last mode.
    if (index >= active->offered.size()) {
        return FALSE;
    }
    fillRecord(mode, active->offered[index]);
    return TRUE;
}

LONG WINAPI ScriptedDisplay::changeSettings(DEVMODEA* mode, DWORD flags)
{
    Change change = {{0, 0, 0}, 0, false, flags};
    if (mode) {
        change.mode = {static_cast<int>(mode->dmPelsWidth), static_cast<int>(mode->dmPelsHeight),
                       static_cast<int>(mode->dmBitsPerPel)};
        change.fields = mode->dmFields;
        change.sizeSet = mode->dmSize == sizeof(DEVMODEA);
    }
    active->changes.push_back(change);
    // A null mode is a restore: the current mode goes back to the stored one, while the recorded
    // Change keeps zeros.
    active->current = mode ? change.mode : active->stored;
    return DISP_CHANGE_SUCCESSFUL;
}
