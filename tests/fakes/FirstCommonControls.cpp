// The common controls as the first Windows 95 and NT 4.0 have them (version 4.00): the
// controls are registered by InitCommonControls, there is no InitCommonControlsEx, and the
// tooltips refuse a tool described by a structure larger than theirs. The controls themselves
// are the system's library, loaded only when InitCommonControls is called, so a program that
// never calls it finds none of them.
#include <windows.h>

#include <commctrl.h>

namespace {
constexpr const char* systemLibrary = "\\comctl32.dll";

struct FirstCommonControlsState
{
    HINSTANCE self;
    HMODULE controls;
    WNDPROC tooltipProcedure;
};

FirstCommonControlsState state;

// The messages that hand a tooltip a TOOLINFOA, whose size it checks.
constexpr UINT toolMessages[] = {TTM_ADDTOOLA,       TTM_DELTOOLA,     TTM_NEWTOOLRECTA,
                                 TTM_GETTOOLINFOA,   TTM_SETTOOLINFOA, TTM_GETTEXTA,
                                 TTM_UPDATETIPTEXTA, TTM_ENUMTOOLSA,   TTM_GETCURRENTTOOLA};

bool toolLargerThanKnown(UINT message, LPARAM lParam)
{
    for (UINT toolMessage : toolMessages)
        if (message == toolMessage)
            return lParam &&
                   reinterpret_cast<const TOOLINFOA*>(lParam)->cbSize > TTTOOLINFOA_V1_SIZE;
    return false;
}

LRESULT CALLBACK firstTooltipProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (toolLargerThanKnown(message, lParam))
        return FALSE;
    return CallWindowProcA(state.tooltipProcedure, window, message, wParam, lParam);
}

// The system registers its tooltips class for every program; ours takes its place.
void replaceTooltipClass()
{
    WNDCLASSEXA tooltips;
    tooltips.cbSize = sizeof tooltips;
    if (!GetClassInfoExA(nullptr, TOOLTIPS_CLASSA, &tooltips))
        return;
    UnregisterClassA(TOOLTIPS_CLASSA, tooltips.hInstance);
    state.tooltipProcedure = tooltips.lpfnWndProc;
    tooltips.lpfnWndProc = firstTooltipProcedure;
    tooltips.hInstance = state.self;
    RegisterClassExA(&tooltips);
}
} // namespace

// Exported as InitCommonControls; named apart from the system header's declaration.
extern "C" void WINAPI firstInitCommonControls()
{
    if (state.controls)
        return;
    char path[MAX_PATH];
    const UINT length = GetSystemDirectoryA(path, MAX_PATH - lstrlenA(systemLibrary));
    lstrcpyA(path + length, systemLibrary);
    state.controls = LoadLibraryA(path);
    if (state.controls)
        replaceTooltipClass();
}

extern "C" BOOL WINAPI standInEntry(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        state.self = instance;
    return TRUE;
}
