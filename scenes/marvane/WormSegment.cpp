/*
 * Builds and steps the links of a worm's body. Each segment takes its parent's depth, lifetime and
 * colour with small changes, follows the parent after integrating, and adds one child until depth
 * 32. frameWormSegments draws the whole list before stepping it.
 */
#include "WormSegment.h"

#include "Colour.h"
#include "ElementVectors.h"
#include "ElementWalk.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"

#include <algorithm>
#include <new>

namespace {
constexpr float smallestSegment = 3.0f;
constexpr int firstSegmentDepth = 2;
constexpr int tailGrowthDepth = 30; // the last segments grow by one per level beyond this
constexpr int segmentTexture = 104;

Rgb randomHue()
{
    const Vec3 hsv = {unitRandom(), 0.75f, 0.8f};
    Vec3 rgb;
    hsvToRgb(&rgb, &hsv);
    return {rgb.x, rgb.y, rgb.z};
}
} // namespace

WormSegment::WormSegment(SceneElement* parentElement)
{
    parent = parentElement;
    depth = parentElement->depth + 1;
    position = parentElement->position + randomOffset(1.0f);
    lifetime = parentElement->lifetime * 0.95f;
    // Sizes shrink by 6.7% per link down to a floor of 3, and links past depth 30 add one per
    // level. For example, a size-3 parent at depth 30 gives 4 at depth 31, which gives max(3,
    // 3.73) + 2 = 5.73 at depth 32.
    size = std::max(smallestSegment, parentElement->size * 0.933f) +
           static_cast<float>(std::max(0, depth - tailGrowthDepth));
    // Only depth 2 draws a new hue; every deeper link copies its parent's colour and intensity, so
    // a whole chain shares that hue.
    if (depth == firstSegmentDepth) {
        colour = randomHue();
    } else {
        colour = parentElement->colour;
        intensity = parentElement->intensity;
    }
    linkInto(marvaneElements.wormSegments);
}

void WormSegment::integrate()
{
    SceneElement::integrate();
    followParent(this);
}

void WormSegment::spawn()
{
    if (childCount != 0 || depth >= deepest)
        return;
    child = new (std::nothrow) WormSegment(this);
    childCount = 1;
}

void frameWormSegments(RasterizerBase* rasterizer)
{
    glowState(rasterizer, segmentTexture);
    drawElements(rasterizer, PrimitiveQuads, marvaneElements.wormSegments);
    forEachElement<WormSegment>(marvaneElements.wormSegments, [](WormSegment& s) {
        s.integrate();
        s.spawn();
        s.update();
    });
}
