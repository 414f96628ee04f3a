// A plug-in on the real export frame that wraps the OpenGL rasterizer and plants one fault in a
// chosen operation after a number of calls (FaultPlan), to show what a user is left with when
// a plug-in fails inside a running saver.
#include "FaultPlan.h"
#include "ImportSpy.h"
#include "OpenGlRasterizer.h"
#include "PluginRasterizer.h"

#include <cstdio>

namespace {
FaultPlan plan;

class FaultyRasterizer : public OpenGlRasterizer
{
  public:
    using OpenGlRasterizer::OpenGlRasterizer;

    // Tells the test the mode the run switched to, and fails only once it has been switched,
    // so the fault has something to give back.
    int applyDisplayModeName(const char* text) override
    {
        int applied = OpenGlRasterizer::applyDisplayModeName(text);
        char line[64];
        std::snprintf(line, sizeof line, "switched to %dx%d", GetSystemMetrics(SM_CXSCREEN),
                      GetSystemMetrics(SM_CYSCREEN));
        logForTest(line);
        plan.call(FaultyOperation::applyDisplayModeName);
        return applied;
    }
    void open(HWND target) override
    {
        plan.call(FaultyOperation::open);
        OpenGlRasterizer::open(target);
    }
    void endFrame() override
    {
        plan.call(FaultyOperation::endFrame);
        OpenGlRasterizer::endFrame();
    }
    void createTexture(int textureId, int mipMode, Image* image, int wrapS, int wrapT,
                       int magnification, int minification) override
    {
        plan.call(FaultyOperation::createTexture);
        OpenGlRasterizer::createTexture(textureId, mipMode, image, wrapS, wrapT, magnification,
                                        minification);
    }
};
} // namespace

RasterizerBase* createPluginRasterizer(bool fullScreen)
{
    plan = FaultPlan::fromEnvironment();
    watchScreenSaverCalls();
    return new FaultyRasterizer(fullScreen);
}
