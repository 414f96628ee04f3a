// Opens the Glide 2 plug-in while the stand-in card refuses every window, so the plug-in's
// grSstWinOpen fails. Returns 0 only if open comes back, which it must not.
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"
#include "StandInControl.h"

#include <windows.h>

int main()
{
    standInRefuseOpen(1);
    HMODULE plugin = LoadLibraryA("mv_gl2x_rast.dll");
    if (!plugin)
        return 2;
    auto create = reinterpret_cast<GetRasterizerProc>(
        reinterpret_cast<void*>(GetProcAddress(plugin, getRasterizerExport)));
    HWND window = CreateWindowExA(0, "STATIC", "card refused", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                                  nullptr, nullptr, nullptr, nullptr);
    RasterizerBase* rasterizer = create(nullptr);
    rasterizer->open(window);
    return 0;
}
