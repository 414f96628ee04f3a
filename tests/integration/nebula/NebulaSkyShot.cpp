// nebulaskyshot PLUGIN.dll OUT-STEM: draws the fully refined nebula through a rasterizer plug-in
// into a window, once with its clouds and once with "Show Nebula" 0, reads both frames back and
// writes them as OUT-STEM-sky.png and OUT-STEM-stars.png. Exit code 0 when the stars show on a
// black sky and the clouds add colour where the stars leave it black; 1 when not; 2 when nothing
// could be drawn.
#include "ApplicationObject.h"
#include "FrameTimer.h"
#include "Nebula.h"
#include "PluginEntryPoints.h"
#include "PngWriter.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"
#include "ScreenCapture.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr const char* windowClass = "MarvaneNebulaShot";
constexpr int shotWidth = 640;
constexpr int shotHeight = 480;
// Time for the presented frame to reach the screen before it is read back.
constexpr DWORD settleMs = 300;
constexpr float shotSceneTime = 20.0f;
// Levels of the brightest channel, 0 to 255, used by compare.
constexpr int blackLevel = 8;
constexpr int starLevel = 96;
constexpr int cloudLevel = 32;
constexpr int starTexture = 203;

// Seed of the fixed sequence: from 1999, the first step gives 1999*214013+2531011 = 430342998, and
// bits 16 to 30 of that are 6566.
unsigned randomState = 1999;

// A fixed sequence, so every run paints the same sky.
int fixedRandom()
{
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

template <class Proc> Proc exportOf(HMODULE library, const char* name)
{
    // A failed LoadLibrary gives null here rather than a call on a null module, so run's one check
    // covers both.
    FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(address));
}

HWND openWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = windowClass;
    // The window keeps one device context, so the one the rasterizer sets up on open is still the
    // window's for both frames.
    wc.style = CS_OWNDC;
    RegisterClassA(&wc);
    // Topmost, so no other window covers the area that is read back.
    return CreateWindowExA(WS_EX_TOPMOST, windowClass, "nebula", WS_POPUP | WS_VISIBLE, 0, 0,
                           shotWidth, shotHeight, nullptr, nullptr, wc.hInstance, nullptr);
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

std::vector<unsigned char> drawFrame(RasterizerBase* rasterizer, Nebula& sky, HWND window)
{
    rasterizer->clear(true, 0, 0, 0, 0, true, 1.0f);
    sky.orbitCamera();
    sky.drawNebula();
    rasterizer->endFrame();
    // Handles the window's pending messages, then waits, so the capture sees the frame just ended;
    // an empty result means it could not be read.
    pumpMessages();
    Sleep(settleMs);
    return captureClientArea(window, shotWidth, shotHeight).rgb;
}

int brightest(const unsigned char* pixel)
{
    return std::max({pixel[0], pixel[1], pixel[2]});
}

int compare(const std::vector<unsigned char>& sky, const std::vector<unsigned char>& stars)
{
    bool starShown = false;
    bool blackShown = false;
    bool cloudShown = false;
    // Pixels are three bytes each. A pixel counts as cloud when it is black in the stars-only
    // frame and bright in the other, as stars (5,3,2) with max 5 and sky (40,10,60) with max 60
    // against cloudLevel 32.
    for (size_t i = 0; i + 2 < stars.size(); i += 3) {
        int star = brightest(&stars[i]);
        starShown |= star >= starLevel;
        bool black = star <= blackLevel;
        blackShown |= black;
        cloudShown |= black && brightest(&sky[i]) >= cloudLevel;
    }
    std::printf("%s stars on the sky without clouds\n", starShown ? "ok  " : "FAIL");
    std::printf("%s black sky between the stars\n", blackShown ? "ok  " : "FAIL");
    std::printf("%s clouds where the stars leave the sky black\n", cloudShown ? "ok  " : "FAIL");
    return starShown && blackShown && cloudShown ? 0 : 1;
}

bool save(const std::string& path, const std::vector<unsigned char>& rgb)
{
    bool written = writePng(path.c_str(), shotWidth, shotHeight, rgb);
    if (!written)
        std::printf("cannot write %s\n", path.c_str());
    return written;
}

int run(const char* pluginName, const std::string& stem)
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
    settings.saverMode = true;
    // Detail goes from 0 to 1, and the loop below refines until finalDone, so the shot shows the
    // finished nebula.
    settings.nebula->initialCloudDetail = 0;
    settings.nebula->finalCloudDetail = 1;
    HWND window = openWindow();
    RasterizerBase* rasterizer = getRasterizer(&settings);
    if (!window || !rasterizer) {
        std::printf("cannot open a window with a rasterizer\n");
        return 2;
    }
    pumpMessages();
    rasterizer->open(window);
    rasterizer->loadJpegTextureResource(starTexture, 0, WrapClamp, WrapClamp, FilterLinear,
                                        FilterNearestMipmapLinear);
    // Set before the Nebula is made, so it draws from the fixed sequence.
    setRandomSource(fixedRandom);
    auto sky = std::make_unique<Nebula>(rasterizer);
    while (!sky->finalDone())
        sky->refineNebula();
    // Both frames read the same scene time, so they differ only by showNebula.
    frameTimer.sceneTime = shotSceneTime;

    std::vector<unsigned char> withClouds = drawFrame(rasterizer, *sky, window);
    settings.nebula->showNebula = 0;
    std::vector<unsigned char> starsOnly = drawFrame(rasterizer, *sky, window);

    // The nebula was made on this rasterizer, so it goes first. Then the rasterizer is closed and
    // given back to the plug-in that made it.
    sky.reset();
    rasterizer->close();
    freeRasterizer(rasterizer);
    DestroyWindow(window);
    if (withClouds.empty() || starsOnly.empty()) {
        std::printf("cannot read the frame back\n");
        return 2;
    }
    // A failed save is printed but leaves the exit code to compare.
    save(stem + "-sky.png", withClouds);
    save(stem + "-stars.png", starsOnly);
    return compare(withClouds, starsOnly);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: nebulaskyshot PLUGIN.dll OUT-STEM\n");
        return 2;
    }
    return run(argv[1], argv[2]);
}
