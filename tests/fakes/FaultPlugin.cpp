// A plug-in on the real export frame that wraps a real rasterizer (OpenGL's, Direct3D's, or
// Glide 3's on the stand-in card) and plants one fault in a chosen operation after a number of
// calls (FaultPlan), to show what a user is left with when a plug-in fails inside a running saver.
#include "FaultPlan.h"
#include "ImportSpy.h"
#include "PluginRasterizer.h"

#if defined(MARVANE_WRAP_GLIDE3)
#include "Glide3Rasterizer.h"
using WrappedRasterizer = Glide3Rasterizer;
#elif defined(MARVANE_WRAP_D3D)
#include "D3DRasterizer.h"
using WrappedRasterizer = D3DRasterizer;
#else
#include "OpenGlRasterizer.h"
using WrappedRasterizer = OpenGlRasterizer;
#endif

#include <cstdio>

namespace {
FaultPlan plan;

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
        WrappedRasterizer::open(target);
    }
    // When the saver's window is destroyed.
    void close() override
    {
        plan.call(FaultyOperation::close);
        WrappedRasterizer::close();
    }
    void endFrame() override
    {
        plan.call(FaultyOperation::endFrame);
        WrappedRasterizer::endFrame();
        if (!frameDrawn)
            logForTest("drew a frame");
        frameDrawn = true;
    }
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override
    {
        plan.call(FaultyOperation::createTexture);
        WrappedRasterizer::createTexture(textureId, mipMode, image, wrapS, wrapT, magnification,
                                         minification);
    }

  private:
    // Told once: the scene has started and its frames are under way.
    bool frameDrawn = false;
};
} // namespace

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    plan = FaultPlan::fromEnvironment();
    watchScreenSaverCalls();
    return new FaultyRasterizer(fullScreen);
}
