// A plug-in on the real export frame that wraps a real rasterizer (OpenGL's, Direct3D's, or
// Glide 3's or Glide 2's on the stand-in card) and plants one fault in a chosen operation after a
// number of calls (FaultPlan), to show what a user is left with when a plug-in fails inside a
// running saver. It tells the test when it opens on a window, when the run's frames are under
// way and once it has drawn a few, and when a frame ends or the screen is handed back before the
// rasterizer has opened, which a real device may not survive.
#include "FaultPlan.h"
#include "ImportSpy.h"
#include "PluginRasterizer.h"

#if defined(MARVANE_WRAP_GLIDE3)
#include "Glide3Rasterizer.h"
using WrappedRasterizer = Glide3Rasterizer;
#elif defined(MARVANE_WRAP_D3D)
#include "D3DRasterizer.h"
using WrappedRasterizer = D3DRasterizer;
#elif defined(MARVANE_WRAP_GLIDE2)
#include "Glide2Rasterizer.h"
using WrappedRasterizer = Glide2Rasterizer;
#else
#include "OpenGlRasterizer.h"
using WrappedRasterizer = OpenGlRasterizer;
#endif

#include <cstdio>

namespace {
constexpr int framesTold = 10;
constexpr const char* firstFrameDrawn = "drew a frame";
constexpr const char* framesDrawn = "drew 10 frames";
constexpr const char* frameBeforeOpen = "frame before open";
constexpr const char* passThroughBeforeOpen = "pass-through before open";
constexpr const char* openedOn = "opened";

FaultPlan plan;
int frames = 0;
bool opened = false;

class FaultyRasterizer : public WrappedRasterizer
{
  public:
    using WrappedRasterizer::WrappedRasterizer;

    // Tells the test the mode the run switched to, and fails only once it has been switched,
    // so the fault has something to give back.
    int applyDisplayModeName(const char* text) override
    {
        int applied = WrappedRasterizer::applyDisplayModeName(text);
        char line[64];
        std::snprintf(line, sizeof line, "switched to %dx%d", GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN));
        logForTest(line);
        plan.call(FaultyOperation::applyDisplayModeName);
        return applied;
    }
    // At the end of a run, after every window message.
    int restoreDisplayMode() override
    {
        plan.call(FaultyOperation::restoreDisplayMode);
        return WrappedRasterizer::restoreDisplayMode();
    }
    void open(HWND target) override
    {
        plan.call(FaultyOperation::open);
        // The open itself may hand the screen back (a Glide card drawing into a window).
        opened = true;
        logForTest(openedOn);
        WrappedRasterizer::open(target);
    }
    void setPassThrough(bool on) override
    {
        if (!opened)
            logForTest(passThroughBeforeOpen);
        WrappedRasterizer::setPassThrough(on);
    }
    // When the saver's window is destroyed.
    void close() override
    {
        plan.call(FaultyOperation::close);
        WrappedRasterizer::close();
    }
    void endFrame() override
    {
        if (!opened)
            logForTest(frameBeforeOpen);
        plan.call(FaultyOperation::endFrame);
        WrappedRasterizer::endFrame();
        if (++frames == 1)
            logForTest(firstFrameDrawn);
        if (frames == framesTold)
            logForTest(framesDrawn);
    }
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override
    {
        plan.call(FaultyOperation::createTexture);
        WrappedRasterizer::createTexture(textureId, mipMode, image, wrapS, wrapT, magnification,
                                         minification);
    }
};
} // namespace

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    plan = FaultPlan::fromEnvironment();
    frames = 0;
    opened = false;
    watchScreenSaverCalls();
    return new FaultyRasterizer(fullScreen);
}
