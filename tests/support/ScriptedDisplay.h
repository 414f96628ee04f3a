#pragma once
#include "DisplayApi.h"
#include "DisplayMode.h"
#include <vector>

// Stands in for the desktop's display settings while it lives: enumeration answers from a list,
// the current and stored modes are set by the test, and every mode change is recorded.
class ScriptedDisplay
{
  public:
    explicit ScriptedDisplay(std::vector<DisplayMode> offered);
    ScriptedDisplay(const ScriptedDisplay&) = delete;
    ScriptedDisplay& operator=(const ScriptedDisplay&) = delete;
    ~ScriptedDisplay();

    std::vector<DisplayMode> offered;
    DisplayMode current = {1024, 768, 32};
    DisplayMode stored = {1024, 768, 32};
    // One call of changeSettings; a restore (no mode record) has a zero mode and fields.
    struct Change
    {
        DisplayMode mode;
        DWORD fields;
        bool sizeSet;
        DWORD flags;
    };
    std::vector<Change> changes;

  private:
    static BOOL WINAPI enumSettings(LPCSTR device, DWORD index, DEVMODEA* mode);
    static LONG WINAPI changeSettings(DEVMODEA* mode, DWORD flags);
};
