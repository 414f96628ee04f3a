/*
 * Tests the two screen overlays, TitleLogo and CreditsBanner: their size and lifetime by run mode,
 * where they are drawn, and how they fade and unlink themselves. setMode sets exactly one of the
 * four mode flags. framesUntilGone runs a list's walker until the list head is null. quadVertices
 * and drawnAspect read back the first textured quad that was drawn. Tests that build an overlay on
 * the stack clear the list head afterwards, because construction links it in.
 */
#include "CreditsBanner.h"
#include "ElementTestFixture.h"
#include "MarvaneElements.h"
#include "NearlyEqual.h"
#include "TitleLogo.h"

namespace {
enum class RunMode
{
    saver,
    preview,
    configure,
    passwordChange
};

struct LogoCase
{
    RunMode mode;
    int width;
    int maxTextureSize;
    float lifetime;
    float size;
};

class OverlayElementTest : public ElementTest
{
  protected:
    void setMode(RunMode mode)
    {
        app->saverMode = mode == RunMode::saver;
        app->previewMode = mode == RunMode::preview;
        app->configureMode = mode == RunMode::configure;
        app->passwordChangeMode = mode == RunMode::passwordChange;
    }
    // Frames the walker runs until the list is empty, at most `limit`.
    int framesUntilGone(void (*walker)(RasterizerBase*), SceneElement* const& list, int limit)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            walker(&rasterizer);
            // Each frame's calls are dropped so the record does not grow over hundreds of frames.
            rasterizer.forgetCalls();
            if (!list)
                return frame;
        }
        return limit + 1;
    }
    // Returns the first drawTexturedQuad's corners. If none was drawn it records a failure and
    // returns four default vertices, so callers can still index 0 to 3.
    const std::vector<Vertex>& quadVertices()
    {
        for (const RecordedCall& call : rasterizer.calls)
            if (call.name == "drawTexturedQuad")
                return call.vertices;
        ADD_FAILURE() << "no quad drawn";
        static const std::vector<Vertex> none(4);
        return none;
    }
    // Height over width of the one quad drawn.
    float drawnAspect()
    {
        const std::vector<Vertex>& v = quadVertices();
        // Height is taken between corners 0 and 3, and width between corners 0 and 1.
        return (v[0].y - v[3].y) / (v[1].x - v[0].x);
    }
};

class TitleLogoSizeTest : public OverlayElementTest, public testing::WithParamInterface<LogoCase>
{
};
} // namespace

TEST_P(TitleLogoSizeTest, SizeAndLifetimeFollowTheRunMode)
{
    const LogoCase& c = GetParam();
    setMode(c.mode);
    // The viewport is 4:3, with the height cut by integer division.
    rasterizer.setViewportSize(c.width, c.width * 3 / 4);
    rasterizer.maxTextureSize = c.maxTextureSize;
    TitleLogo logo(&rasterizer, 328);
    EXPECT_NEAR(logo.size, c.size, 1e-3f);
    EXPECT_FLOAT_EQ(logo.lifetime, c.lifetime);
    marvaneElements.titleLogos = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TitleLogoSizeTest,
    testing::Values(LogoCase{RunMode::saver, 1024, 256, 15.0f, 192.0f},
                    LogoCase{RunMode::saver, 640, 2048, 15.0f, 640 * 0.2857143f},
                    LogoCase{RunMode::preview, 200, 256, 1e8f, 200 * 0.45454544f},
                    LogoCase{RunMode::configure, 1024, 256, 20.0f, 160.0f},
                    LogoCase{RunMode::passwordChange, 1024, 256, 20.0f, 160.0f}));

TEST_F(OverlayElementTest, LogoIsCentredAndOnlyTheQuasmirLogoIsSquare)
{
    const int textures[] = {328, 329};
    const float aspects[] = {1.2f, 1.0f};
    for (int i = 0; i < 2; ++i) {
        // Clears the logo left from the previous pass so the frame below draws only this one.
        resetMarvaneElements();
        rasterizer.forgetCalls();
        auto* logo = new TitleLogo(&rasterizer, textures[i]);
        frameTitleLogos(&rasterizer);
        // The centre of the fixture's 1024 by 768 viewport.
        EXPECT_TRUE(nearVec3(logo->position, {512, 384, 0}));
        EXPECT_NEAR(drawnAspect(), aspects[i], 1e-4f) << textures[i];
    }
}

TEST_F(OverlayElementTest, LogoFadesAfterItsLifetimeAndDies261FramesLater)
{
    setMode(RunMode::saver);
    auto* logo = new TitleLogo(&rasterizer, 328);
    // Half a step before the lifetime, so the frame below crosses 15 s and fades once.
    logo->age = 15.0f - frameStep / 2;
    frameTitleLogos(&rasterizer);
    EXPECT_FLOAT_EQ(logo->colour.r, 0.985f);
    EXPECT_FLOAT_EQ(logo->colour.g, 0.98f);
    EXPECT_FLOAT_EQ(logo->colour.b, 0.935f);
    // Red falls below 1/51 in the 261st fading frame: 0.985^260 = 0.01965, 0.985^261 = 0.01936.
    EXPECT_EQ(1 + framesUntilGone(frameTitleLogos, marvaneElements.titleLogos, 400), 261);
}

TEST_F(OverlayElementTest, PreviewLogoNeverFades)
{
    setMode(RunMode::preview);
    auto* logo = new TitleLogo(&rasterizer, 328);
    // Far past the saver lifetime, yet still under the preview lifetime of 1e8.
    logo->age = 1000.0f;
    frameTitleLogos(&rasterizer);
    EXPECT_FLOAT_EQ(logo->colour.r, 1.0f);
}

TEST_F(OverlayElementTest, BannerShowsItsTopQuarterAlongTheBottomEdge)
{
    auto* banner = new CreditsBanner;
    frameCreditsBanners(&rasterizer);
    // The quad spans y 720 to 912, 192 high, centred at 816. Only 720 to 768, its top 48, lies on
    // the screen.
    EXPECT_TRUE(nearVec3(banner->position, {512, 768 + 48, 0}));
    const std::vector<Vertex>& v = quadVertices();
    // The corners with v = 0 are 48 pixels above the bottom edge, 192 pixels apart.
    EXPECT_FLOAT_EQ(v[3].v, 0.0f);
    EXPECT_FLOAT_EQ(v[3].y, 768 - 48);
    EXPECT_FLOAT_EQ(v[2].x - v[3].x, 192);
    EXPECT_FLOAT_EQ(v[0].y, 768 + 48 + 96);
}

TEST_F(OverlayElementTest, BannerFadesByItsBlueAfterItsLifetimeInSaverMode)
{
    setMode(RunMode::saver);
    auto* banner = new CreditsBanner;
    EXPECT_FLOAT_EQ(banner->lifetime, 18.0f);
    // At exactly its lifetime the banner fades in the first frame.
    banner->age = 18.0f;
    frameCreditsBanners(&rasterizer);
    EXPECT_FLOAT_EQ(banner->colour.r, 0.935f);
    EXPECT_FLOAT_EQ(banner->colour.g, 0.98f);
    EXPECT_FLOAT_EQ(banner->colour.b, 0.985f);
    // Blue keeps the most of its colour each frame, at 0.985, the same rate as the logo's red, and
    // the banner lasts the same 261 frames.
    EXPECT_EQ(1 + framesUntilGone(frameCreditsBanners, marvaneElements.creditsBanners, 400), 261);
}

TEST_F(OverlayElementTest, BannerOutsideSaverModeStaysForTheRun)
{
    setMode(RunMode::configure);
    CreditsBanner banner;
    // 1e8 seconds outlasts any run.
    EXPECT_FLOAT_EQ(banner.lifetime, 1e8f);
    marvaneElements.creditsBanners = nullptr;
}
