// Text a real plug-in draws for the saver's scene, read back from the screen: the plug-in has
// its own copy of the base library, yet its text must follow the saver's brightness gain.
#include "PluginGainRun.h"

#include <algorithm>

namespace {
constexpr int kWidth = 240;
constexpr int kHeight = 80;
constexpr int kFont = 313;

int brightestBlue(const Screenshot& frame)
{
    int brightest = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            brightest = std::max(brightest, static_cast<int>(frame.at(x, y)[2]));
    return brightest;
}

class PluginTextGainTest : public PluginGainRun
{
  protected:
    // The brightest blue of default text the scene host's plug-in draws on black; 0 when no
    // frame could be drawn. The text's blue is the gain times the font's coverage throughout.
    int brightestTextBlue(const GainCase& c)
    {
        return readFrames<int>(
            c, kWidth, kHeight,
            [](SceneHost&, RasterizerBase& rasterizer, HWND) {
                rasterizer.enable(FeatureTexture2D);
                rasterizer.drawTextDefault(kFont, 20.0f, 20.0f, "HHHH MMMM");
            },
            brightestBlue);
    }
};
} // namespace

TEST_F(PluginTextGainTest, DefaultTextFollowsTheSaversGammaAndMotionBlurHalving)
{
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const int full = brightestTextBlue(gainCases[0]);
    ASSERT_GT(full, 100) << "no text was seen at gain 1";
    for (const GainCase& c : gainCases) {
        const int seen = brightestTextBlue(c);
        EXPECT_NEAR(seen, full * c.share, 6.0) << c.what;
    }
}
