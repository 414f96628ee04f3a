// Draws a frame through the Glide 3 plug-in and ends without closing the card, its worker
// threads still waiting for work; with "unload", the plug-in library is unloaded first. The
// process must end all the same, with exit code 7.
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"

#include <windows.h>

#include <cstring>

namespace {
constexpr int endedCode = 7;
} // namespace

int main(int argc, char** argv)
{
    HMODULE plugin = LoadLibraryA("mv_gl3x_rast.dll");
    if (!plugin)
        return 2;
    auto create = reinterpret_cast<GetRasterizerProc>(
        reinterpret_cast<void*>(GetProcAddress(plugin, getRasterizerExport)));
    HWND window = CreateWindowExA(0, "STATIC", "card left open", WS_POPUP | WS_VISIBLE, 0, 0, 64,
                                  64, nullptr, nullptr, nullptr, nullptr);
    RasterizerBase* rasterizer = create(nullptr);
    rasterizer->open(window);
    rasterizer->clear(true, 0, 0, 1, 1, false, 1);
    rasterizer->endFrame();
    if (argc > 1 && std::strcmp(argv[1], "unload") == 0)
        FreeLibrary(plugin);
    return endedCode;
}
