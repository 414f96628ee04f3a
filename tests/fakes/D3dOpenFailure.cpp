// Opens the Direct3D plug-in on a window without a client area, so no back buffer can be made
// for it. Returns 0 only if open comes back, which it must not.
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"

#include <windows.h>

namespace {
template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
} // namespace

int main()
{
    HMODULE plugin = LoadLibraryA("mv_d3d_rast.dll");
    if (!plugin)
        return 2;
    auto create = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    HWND window = CreateWindowExA(0, "STATIC", "no client area", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0,
                                  nullptr, nullptr, nullptr, nullptr);
    RasterizerBase* rasterizer = create(nullptr);
    rasterizer->open(window);
    return 0;
}
