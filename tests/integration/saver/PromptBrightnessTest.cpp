// The password prompt a real plug-in draws for the scene host, read back from the screen: its
// box and input bar are added to the screen, so the saver's brightness gain must dim them as it
// dims the prompt's text.
#include "FrameTimer.h"
#include "OverlayList.h"
#include "PasswordPrompt.h"
#include "PluginGainRun.h"

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 120;
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;

struct Area
{
    int left, top, right, bottom; // right and bottom excluded
};

// The box's left margin, beside the input bar and clear of the centred text; and the middle
// rows of the bar, which runs from 4.56 pixels on one side of the centre to 16.56 on the other.
constexpr Area boxMargin = {kCentreX - 157, kCentreY - 29, kCentreX - 147, kCentreY + 29};
constexpr Area barMiddle = {kCentreX - 130, kCentreY - 3, kCentreX + 130, kCentreY + 3};

struct PromptBlue
{
    int box = 0;
    int bar = 0;

    bool operator==(const PromptBlue& other) const { return box == other.box && bar == other.bar; }
};

int meanBlue(const Screenshot& shot, const Area& area)
{
    long sum = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            sum += shot.at(x, y)[2];
    return static_cast<int>(sum / ((area.right - area.left) * (area.bottom - area.top)));
}

class PromptBrightnessTest : public PluginGainRun
{
  protected:
    ~PromptBrightnessTest() override
    {
        resetOverlayList();
        resetFrameTimer();
    }

    // The blue of the verify prompt's box and bar over black, as the plug-in shows them; zero
    // when no frame could be drawn.
    PromptBlue promptBlue(const GainCase& c)
    {
        bool promptMade = false;
        PromptBlue blue = readFrames<PromptBlue>(
            c, kWidth, kHeight,
            [&promptMade](SceneHost& host, RasterizerBase&, HWND window) {
                // Made once the scene has set the gain, as a close request makes it.
                if (!promptMade)
                    new PasswordPrompt(PasswordPrompt::verify, window);
                promptMade = true;
                host.drawOverlayElements();
            },
            [](const Screenshot& shot) {
                return PromptBlue{meanBlue(shot, boxMargin), meanBlue(shot, barMiddle)};
            });
        resetOverlayList();
        return blue;
    }
};
} // namespace

// At gain 1 the box's blue is 0.5 and the bar's, the box colour added twice, 1.0.
TEST_F(PromptBrightnessTest, TheBoxAndBarFollowTheSaversGammaAndMotionBlurHalving)
{
    ASSERT_NE(create, nullptr);
    ASSERT_NE(destroy, nullptr);
    const PromptBlue full = promptBlue(gainCases[0]);
    ASSERT_NEAR(full.box, 128, 6) << "no box was seen at gain 1";
    ASSERT_GE(full.bar, 250) << "no bar was seen at gain 1";
    for (const GainCase& c : gainCases) {
        const PromptBlue seen = promptBlue(c);
        EXPECT_NEAR(seen.box, full.box * c.share, 6.0) << c.what << ", box";
        EXPECT_NEAR(seen.bar, full.bar * c.share, 6.0) << c.what << ", bar";
    }
}
