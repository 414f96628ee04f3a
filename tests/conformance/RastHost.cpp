// rasthost PLUGIN.dll OUT.png [TOLERANCE [REFERENCE.dll]]: draws the conformance frame through a
// rasterizer plug-in into a window, reads the frame back, writes it as a PNG and compares it with
// its expectations and, when given, with the frame of a reference plug-in on a grid of pixels.
// Exit code 0 when every expectation holds, 1 when some do not, 2 when nothing could be drawn.
#include "ApplicationObject.h"
#include "ConformanceScript.h"
#include "PluginEntryPoints.h"
#include "PngWriter.h"
#include "RasterizerBase.h"
#include "ScreenCapture.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr const char* windowClass = "MarvaneRastHost";
constexpr int defaultTolerance = 10;
constexpr int inkDifference = 64;
constexpr int flatTolerance = 2;
constexpr int gridStep = 10;
constexpr DWORD settleMs = 300;
constexpr DWORD firstFrameWaitMs = 5000;

// How far a channel may be from its expectation; set once from the command line.
int tolerance = defaultTolerance;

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
    // Away from the screen's corner, so a device that mixes up window and screen coordinates
    // shows it.
    return CreateWindowExA(WS_EX_TOPMOST, windowClass, "rasthost", WS_POPUP | WS_VISIBLE, 200, 150,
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

// Every pixel of the rectangle against its first one: a seam would differ by far more.
bool isFlat(const Screenshot& frame, const FlatExpectation& flat)
{
    const Rgb first = pixelAt(frame, flat.left, flat.top);
    for (int y = flat.top; y < flat.bottom; ++y)
        for (int x = flat.left; x < flat.right; ++x)
            if (!nearColour(pixelAt(frame, x, y), first, flatTolerance))
                return false;
    return true;
}

bool hasInk(const Screenshot& frame, const InkExpectation& ink)
{
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            if (!nearColour(pixelAt(frame, x, y), conformanceBackground(), inkDifference))
                return true;
    return false;
}

// Draws the frame until its background shows: a device may lose the frames it presents
// before the new window is settled on the screen, as a running saver never notices.
Screenshot drawUntilShown(RasterizerBase& rasterizer, HWND window)
{
    const PixelExpectation& background = conformancePixels().front();
    const DWORD start = GetTickCount();
    for (;;) {
        drawConformanceScript(rasterizer);
        pumpMessages();
        Sleep(settleMs);
        Screenshot frame = captureClientArea(window, conformanceWidth, conformanceHeight);
        if (nearColour(pixelAt(frame, background.x, background.y), background.colour, tolerance) ||
            GetTickCount() - start > firstFrameWaitMs)
            return frame;
    }
}

int compare(const Screenshot& frame)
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
    for (const FlatExpectation& flat : conformanceFlatAreas()) {
        const bool ok = isFlat(frame, flat);
        failures += ok ? 0 : 1;
        std::printf("%s %s flat inside (%d, %d)-(%d, %d)\n", ok ? "ok  " : "FAIL", flat.what,
                    flat.left, flat.top, flat.right, flat.bottom);
    }
    return failures;
}

// Where a plug-in's interface cannot draw what OpenGL draws, the frames are not compared.
struct KnownDifference
{
    const char* plugin;
    const char* reason;
    int left, top, right, bottom;
};

const KnownDifference knownDifferences[] = {
    {"mv_d3d_rast.dll", "Direct3D 7 draws lines and points one pixel wide and unsmoothed", 0, 100,
     235, 130},
};

bool appliesTo(const KnownDifference& d, const char* pluginName)
{
    return std::strcmp(d.plugin, pluginName) == 0;
}

bool isKnownDifference(const char* pluginName, int x, int y)
{
    for (const KnownDifference& d : knownDifferences)
        if (appliesTo(d, pluginName) && x >= d.left && x < d.right && y >= d.top && y < d.bottom)
            return true;
    return false;
}

// Devices may place an edge half a pixel apart: a pixel matches when the reference has its
// colour at the same place or one pixel beside it.
bool nearInNeighbourhood(const Screenshot& reference, int x, int y, Rgb seen)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (nearColour(seen,
                           pixelAt(reference, std::clamp(x + dx, 0, reference.width - 1),
                                   std::clamp(y + dy, 0, reference.height - 1)),
                           tolerance))
                return true;
    return false;
}

int compareWithReference(const char* pluginName, const Screenshot& frame,
                         const Screenshot& reference)
{
    int failures = 0;
    int compared = 0;
    for (int y = gridStep / 2; y < frame.height; y += gridStep) {
        for (int x = gridStep / 2; x < frame.width; x += gridStep) {
            if (isKnownDifference(pluginName, x, y))
                continue;
            ++compared;
            const Rgb seen = pixelAt(frame, x, y);
            if (nearInNeighbourhood(reference, x, y, seen))
                continue;
            ++failures;
            const Rgb other = pixelAt(reference, x, y);
            std::printf("FAIL differs from the reference at (%d, %d): seen (%d, %d, %d), "
                        "reference (%d, %d, %d)\n",
                        x, y, seen.r, seen.g, seen.b, other.r, other.g, other.b);
        }
    }
    for (const KnownDifference& d : knownDifferences)
        if (appliesTo(d, pluginName))
            std::printf("not compared with the reference inside (%d, %d)-(%d, %d): %s\n", d.left,
                        d.top, d.right, d.bottom, d.reason);
    std::printf("%d of %d sampled pixels differ from the reference\n", failures, compared);
    return failures;
}

// The conformance frame as drawn through a plug-in; false when nothing could be drawn.
bool drawThrough(const char* pluginName, Screenshot* frame)
{
    HMODULE plugin = LoadLibraryA(pluginName);
    auto getRasterizer = exportOf<GetRasterizerProc>(plugin, getRasterizerExport);
    auto freeRasterizer = exportOf<FreeRasterizerProc>(plugin, freeRasterizerExport);
    if (!getRasterizer || !freeRasterizer) {
        std::printf("cannot load the rasterizer plug-in %s\n", pluginName);
        return false;
    }
    ApplicationObject settings;
    ApplicationObject::current = &settings;
    HWND window = openWindow();
    RasterizerBase* rasterizer = getRasterizer(&settings);
    if (!window || !rasterizer) {
        std::printf("cannot open a window with a rasterizer\n");
        return false;
    }
    pumpMessages();
    rasterizer->open(window);
    *frame = drawUntilShown(*rasterizer, window);
    rasterizer->close();
    freeRasterizer(rasterizer);
    DestroyWindow(window);
    ApplicationObject::current = nullptr;
    return true;
}

int run(const char* pluginName, const char* pngPath, const char* referenceName)
{
    Screenshot frame;
    if (!drawThrough(pluginName, &frame))
        return 2;
    if (!writePng(pngPath, frame.width, frame.height, frame.rgb))
        std::printf("cannot write %s\n", pngPath);
    int failures = compare(frame);
    std::printf("%d of %d expectations not met\n", failures,
                static_cast<int>(conformancePixels().size() + conformanceInk().size() +
                                 conformanceFlatAreas().size()));
    if (referenceName) {
        Screenshot reference;
        if (!drawThrough(referenceName, &reference))
            return 2;
        failures += compareWithReference(pluginName, frame, reference);
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::printf("usage: rasthost PLUGIN.dll OUT.png [TOLERANCE [REFERENCE.dll]]\n");
        return 2;
    }
    if (argc >= 4)
        tolerance = std::atoi(argv[3]);
    return run(argv[1], argv[2], argc == 5 ? argv[4] : nullptr);
}
