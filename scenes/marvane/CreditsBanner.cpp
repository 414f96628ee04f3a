/*
 * A credits banner placed at the bottom of the viewport, drawn as one additive textured quad, and
 * faded channel by channel once its lifetime is over.
 */
#include "CreditsBanner.h"

#include "ApplicationObject.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"

namespace {
constexpr int creditsTexture = 108;
constexpr float fadedOut = 1.0f / 51.0f;

void placeAtBottom(SceneElement& banner, const RasterizerBase* r)
{
    // Centred across, with its centre half a size past the viewport height: size 96 on a 600-high
    // viewport puts it at y 648.
    banner.position = {r->viewportWidth * 0.5f, r->viewportHeight + banner.size * 0.5f, 0.0f};
}
} // namespace

CreditsBanner::CreditsBanner()
{
    // Outside saver mode the lifetime is so long that the banner stays.
    lifetime = ApplicationObject::current->saverMode ? 18.0f : 1e8f;
    size = 96.0f;
    colour = {1.0f, 1.0f, 1.0f};
    flickerStep = 0.0f;
    flickerFloor = 1.0f;
    linkInto(marvaneElements.creditsBanners);
}

void CreditsBanner::update()
{
    age += frameTimer.frameDelta;
    if (age > lifetime) {
        // The factors apply once per frame, so the fade's length follows the frame rate; blue
        // fades slowest and decides death.
        colour.r *= 0.935f;
        colour.g *= 0.98f;
        colour.b *= 0.985f;
    }
    if (colour.b < fadedOut)
        dead = true;
}

// Placed before drawing, so a new banner never shows at the top-left corner, and a resized one
// is drawn at its new size in the same frame.
void frameCreditsBanners(RasterizerBase* r)
{
    SceneElement* banners = marvaneElements.creditsBanners;
    forEachElement<CreditsBanner>(banners, [r](CreditsBanner& b) { placeAtBottom(b, r); });
    r->set2DProjection(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    r->setBlend(BlendOne, BlendOne);
    r->selectTexture(0, creditsTexture, TextureModulate);
    r->beginPrimitives(PrimitiveQuads);
    forEachElement<CreditsBanner>(banners, [r](CreditsBanner& b) { b.drawStretched(r, 1.0f); });
    r->endPrimitives();
    forEachElement<CreditsBanner>(banners, [](CreditsBanner& b) { b.update(); });
    pruneIfAny(&marvaneElements.creditsBanners);
}
