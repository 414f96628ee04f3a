/*
 * Links of a Tubifex chain are each made by the one before, down to the depth limit, and each is
 * 8% dimmer than its parent. They hang from their parent through followParent and are drawn as
 * smooth lines whose colour blends from the link to the parent.
 */
#include "TubifexSegment.h"

#include "Colour.h"
#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"

#include <new>

namespace {
constexpr int firstLinkDepth = 2;
constexpr float lineWidth = 2.5f;
} // namespace

TubifexSegment::TubifexSegment(SceneElement* parentElement)
{
    parent = parentElement;
    depth = parentElement->depth + 1;
    position = parentElement->position + randomOffset(0.2f);
    lifetime = 5.0f;
    colour = {1.0f, 0.1784f, 0.1784f};
    // Intensity compounds down the chain: the third link has 0.92^3 of the head's, about 0.78.
    intensity = parentElement->intensity * 0.92f;
    linkInto(marvaneElements.tubifexSegments);
}

void TubifexSegment::spawn()
{
    if (childCount != 0 || depth >= deepest)
        return;
    child = new (std::nothrow) TubifexSegment(this);
    childCount = 1;
}

void TubifexSegment::draw(RasterizerBase* rasterizer)
{
    if (!parent)
        return;
    const Vertex link = litVertex(position, colour * intensity);
    Vertex other;
    // The first link, at depth 2 under a depth-1 head, runs only halfway to the head and ends in
    // blue rather than the head's green.
    if (depth == firstLinkDepth)
        other = litVertex((position + parent->position) * 0.5f, {0.0f, 0.0f, colourGain});
    else
        other = litVertex(parent->position, parent->colour * parent->intensity);
    rasterizer->drawLine(&link, &other);
}

void frameTubifexSegments(RasterizerBase* rasterizer)
{
    rasterizer->disable(FeatureTexture2D);
    rasterizer->enable(FeatureLineSmooth);
    rasterizer->setParameter(ParameterLineWidth, lineWidth);
    // litVertex gives alpha 1, so this blend adds the full line colour.
    rasterizer->setBlend(BlendSourceAlpha, BlendOne);
    drawElements(rasterizer, PrimitiveLines, marvaneElements.tubifexSegments);
    forEachElement<TubifexSegment>(marvaneElements.tubifexSegments, [](TubifexSegment& s) {
        s.integrate();
        // This runs after the step, so the link ends age / 2 from its parent whatever the step
        // moved it by.
        followParent(&s);
        s.spawn();
        s.update();
    });
}
