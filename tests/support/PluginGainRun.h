#pragma once
// The scene host drawing through the real OpenGL plug-in into a window of its own, over black,
// at one of the saver's brightness settings: what a test reads back from the screen shows
// whether the plug-in's pictures follow the saver's gain.
#include "ApplicationObject.h"
#include "MessagePump.h"
#include "PluginEntryPoints.h"
#include "ProgramRun.h"
#include "RastbaseState.h"
#include "RasterizerBase.h"
#include "SceneHost.h"
#include "ScreenCapture.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

struct GainCase
{
    const char* what;
    int motionBlur;
    float gamma;
    // What is read from the screen as a share of what is read at gain 1.
    float share;
};

inline const GainCase gainCases[] = {
    {"gamma 1, no motion blur", 0, 1.0f, 1.0f},
    {"gamma 1 halved by motion blur", 10, 1.0f, 0.5f},
    {"gamma 0.6, no motion blur", 0, 0.6f, 0.6f},
};

class PluginGainRun : public testing::Test
{
  protected:
    static constexpr int firstFrameTries = 20;
    static constexpr DWORD settleMs = 100;

    PluginGainRun()
    {
        ApplicationObject::current = &app;
        app.previewMode = true;
        plugin = LoadLibraryA(builtProgram("mv_ogl_rast.dll").c_str());
        create = reinterpret_cast<GetRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, getRasterizerExport)));
        destroy = reinterpret_cast<FreeRasterizerProc>(
            reinterpret_cast<void*>(GetProcAddress(plugin, freeRasterizerExport)));
    }
    ~PluginGainRun() override
    {
        if (plugin)
            FreeLibrary(plugin);
        SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
        ApplicationObject::current = nullptr;
        resetRastbaseState();
        // The scene stored its window as it started.
        deleteSettingsTree();
    }

    // Starts the scene at the case's gain in a width x height window and draws frames:
    // draw(host, rasterizer, window) over black, then read(screenshot), until the reading is no
    // longer empty (a device may lose its first frames while a new window settles). Returns the
    // last reading; an empty one when no frame could be drawn.
    template <typename Reading, typename Draw, typename Read>
    Reading readFrames(const GainCase& c, int width, int height, Draw draw, Read read)
    {
        app.display->motionBlurValue = c.motionBlur;
        app.display->gammaCorrectionValue = c.gamma;
        HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "gain", WS_POPUP | WS_VISIBLE, 100,
                                      150, width, height, nullptr, nullptr, nullptr, nullptr);
        RasterizerBase* rasterizer = create(&app);
        Reading reading = {};
        if (!window || !rasterizer)
            return reading;
        settle();
        {
            SceneHost host(rasterizer);
            host.startScene(window);
            for (int i = 0; i < firstFrameTries && reading == Reading{}; ++i) {
                rasterizer->clear(true, 0.0f, 0.0f, 0.0f, 1.0f, true, 1.0f);
                draw(host, *rasterizer, window);
                rasterizer->endFrame();
                settle();
                reading = read(captureClientArea(window, width, height));
            }
            host.stopScene();
        }
        destroy(rasterizer);
        DestroyWindow(window);
        return reading;
    }

    static void settle()
    {
        serveMessagesUntil([] { return false; }, settleMs);
    }

    ApplicationObject app;
    HMODULE plugin = nullptr;
    GetRasterizerProc create = nullptr;
    FreeRasterizerProc destroy = nullptr;
};
