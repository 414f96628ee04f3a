/*
 * A title picture is sized and timed by the run mode and held at full colour by a flicker that
 * cannot move. It is drawn each frame as a stretched quad in the middle of the viewport. Once past
 * its lifetime it fades, and it is pruned when dark.
 */
#include "TitleLogo.h"

#include "ApplicationObject.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"

#include <algorithm>

namespace {
constexpr int squareLogoTexture = 329;
constexpr float tallLogoStretch = 1.2f;
constexpr float fadedOut = 1.0f / 51.0f; // 0.019607844

struct LogoLayout
{
    float lifetime;
    float size;
};

LogoLayout layoutFor(RasterizerBase* rasterizer)
{
    const ApplicationObject& app = *ApplicationObject::current;
    float width = rasterizer->viewportWidth;
    // In saver mode, a width of 1400 gives size 400, unless three quarters of the largest texture
    // size is smaller, such as 192 for 256.
    if (app.saverMode) {
        float largestTexture = 0.75f * static_cast<float>(rasterizer->getMaxTextureSize());
        return {15.0f, std::min(width * 0.2857143f, largestTexture)};
    }
    if (app.previewMode)
        return {1e8f, width * 0.45454544f};
    return {20.0f, 160.0f};
}
} // namespace

TitleLogo::TitleLogo(RasterizerBase* rasterizer, int textureId) : textureId(textureId)
{
    LogoLayout layout = layoutFor(rasterizer);
    lifetime = layout.lifetime;
    size = layout.size;
    colour = {1.0f, 1.0f, 1.0f};
    flickerStep = 0.0f;
    // Step 0 and floor 1 hold the flicker level at exactly 1.
    flickerFloor = 1.0f;
    linkInto(marvaneElements.titleLogos);
}

void TitleLogo::update()
{
    age += frameTimer.frameDelta;
    if (age > lifetime) {
        // Blue fades fastest, so the picture turns warm as it dims. Red, at 0.985 a frame, takes
        // about 260 frames to fall below 1/51.
        colour.r *= 0.985f;
        colour.g *= 0.98f;
        colour.b *= 0.935f;
    }
    if (colour.r < fadedOut)
        dead = true;
}

void frameTitleLogos(RasterizerBase* r)
{
    forEachElement<TitleLogo>(marvaneElements.titleLogos, [r](TitleLogo& logo) {
        // The logo is re-centred each frame, so it follows a viewport resize.
        logo.position = {r->viewportWidth * 0.5f, r->viewportHeight * 0.5f, 0.0f};
        r->enable(FeatureDither);
        r->set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
        r->setBlend(BlendOne, BlendOne);
        r->selectTexture(0, logo.textureId, TextureModulate);
        r->beginPrimitives(PrimitiveQuads);
        logo.drawStretched(r, logo.textureId == squareLogoTexture ? 1.0f : tallLogoStretch);
        r->endPrimitives();
        logo.update();
    });
    pruneIfAny(&marvaneElements.titleLogos);
}
