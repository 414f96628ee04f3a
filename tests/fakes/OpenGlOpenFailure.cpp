// Opens the OpenGL plug-in on a window whose pixel format was already set to another one, so
// the plug-in's SetPixelFormat fails. Returns 0 only if open comes back, which it must not.
#include "PluginEntryPoints.h"
#include "RasterizerBase.h"

#include <windows.h>

namespace {
template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Any format other than the one the plug-in will ask for.
void presetOtherPixelFormat(HDC dc)
{
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    const int pluginChoice = ChoosePixelFormat(dc, &wanted);
    PIXELFORMATDESCRIPTOR other = {};
    const int count = DescribePixelFormat(dc, 1, sizeof other, &other);
    for (int format = 1; format <= count; ++format) {
        DescribePixelFormat(dc, format, sizeof other, &other);
        if (format != pluginChoice && (other.dwFlags & PFD_SUPPORT_OPENGL)) {
            SetPixelFormat(dc, format, &other);
            return;
        }
    }
}
} // namespace

int main()
{
    HMODULE plugin = LoadLibraryA("mv_ogl_rast.dll");
    if (!plugin)
        return 2;
    auto create = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    HWND window = CreateWindowExA(0, "STATIC", "pixel format taken", WS_POPUP | WS_VISIBLE, 0, 0,
                                  64, 64, nullptr, nullptr, nullptr, nullptr);
    HDC dc = GetDC(window);
    presetOtherPixelFormat(dc);
    ReleaseDC(window, dc);
    RasterizerBase* rasterizer = create(nullptr);
    rasterizer->open(window);
    return 0;
}
