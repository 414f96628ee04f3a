// rasthost PLUGIN.dll OUT.png [TOLERANCE]: draws the conformance frame through a rasterizer plug-in
// into a window, reads the frame back, writes it as a PNG and compares it with its expectations.
// Exit code 0 when every expectation holds, 1 when some do not, 2 when nothing could be drawn.
#include "ApplicationObject.h"
#include "ConformanceScript.h"
#include "PluginEntryPoints.h"
#include "PngWriter.h"
#include "RasterizerBase.h"
#include "ScreenCapture.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr const char* windowClass = "MarvaneRastHost";
constexpr int defaultTolerance = 10;
constexpr int inkDifference = 64;
constexpr DWORD settleMs = 300;

template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(address));
}

HWND openWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = windowClass;
    wc.style = CS_OWNDC;
    RegisterClassA(&wc);
    return CreateWindowExA(WS_EX_TOPMOST, windowClass, "rasthost", WS_POPUP | WS_VISIBLE, 0, 0,
                           conformanceWidth, conformanceHeight, nullptr, nullptr, wc.hInstance,
                           nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

Rgb pixelAt(const Screenshot& frame, int x, int y)
{
    const unsigned char* p = frame.at(x, y);
    return {p[0], p[1], p[2]};
}

bool nearColour(Rgb seen, Rgb expected, int within)
{
    return std::abs(seen.r - expected.r) <= within && std::abs(seen.g - expected.g) <= within &&
           std::abs(seen.b - expected.b) <= within;
}

bool hasInk(const Screenshot& frame, const InkExpectation& ink)
{
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            if (!nearColour(pixelAt(frame, x, y), conformanceBackground(), inkDifference))
                return true;
    return false;
}

int compare(const Screenshot& frame, int tolerance)
{
    int failures = 0;
    for (const PixelExpectation& p : conformancePixels()) {
        const Rgb seen = pixelAt(frame, p.x, p.y);
        const bool ok = nearColour(seen, p.colour, tolerance);
        failures += ok ? 0 : 1;
        std::printf("%s %s at (%d, %d): seen (%d, %d, %d), expected (%d, %d, %d)\n",
                    ok ? "ok  " : "FAIL", p.what, p.x, p.y, seen.r, seen.g, seen.b, p.colour.r,
                    p.colour.g, p.colour.b);
    }
    for (const InkExpectation& ink : conformanceInk()) {
        const bool ok = hasInk(frame, ink);
        failures += ok ? 0 : 1;
        std::printf("%s %s inside (%d, %d)-(%d, %d)\n", ok ? "ok  " : "FAIL", ink.what, ink.left,
                    ink.top, ink.right, ink.bottom);
    }
    return failures;
}

int run(const char* pluginName, const char* pngPath, int tolerance)
{
    HMODULE plugin = LoadLibraryA(pluginName);
    auto getRasterizer = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    auto freeRasterizer = exportOf<FreeRasterizerProc>(plugin, freeRasterizerExport);
    if (!getRasterizer || !freeRasterizer) {
        std::printf("cannot load the rasterizer plug-in %s\n", pluginName);
        return 2;
    }
    ApplicationObject settings;
    ApplicationObject::current = &settings;
    HWND window = openWindow();
    RasterizerBase* rasterizer = getRasterizer(&settings);
    if (!window || !rasterizer) {
        std::printf("cannot open a window with a rasterizer\n");
        return 2;
    }
    pumpMessages();
    rasterizer->open(window);
    drawConformanceScript(*rasterizer);
    pumpMessages();
    Sleep(settleMs);
    const Screenshot frame = captureClientArea(window, conformanceWidth, conformanceHeight);
    rasterizer->close();
    freeRasterizer(rasterizer);
    DestroyWindow(window);
    if (!writePng(pngPath, frame.width, frame.height, frame.rgb))
        std::printf("cannot write %s\n", pngPath);
    const int failures = compare(frame, tolerance);
    std::printf("%d of %d expectations not met\n", failures,
                static_cast<int>(conformancePixels().size() + conformanceInk().size()));
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::printf("usage: rasthost PLUGIN.dll OUT.png [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : defaultTolerance;
    return run(argv[1], argv[2], tolerance);
}
