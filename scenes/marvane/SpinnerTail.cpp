/*
 * Each satellite grows a chain of SpinnerTail links, adding one link a frame at the current end
 * until depth 18. Links drift by their velocity, hang from their parent through followParent, and
 * are drawn as additive lines to that parent.
 */
#include "SpinnerTail.h"

#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"

#include <new>

namespace {
constexpr float lineWidth = 1.5f;
constexpr Rgb black = {0.0f, 0.0f, 0.0f};
} // namespace

SpinnerTail::SpinnerTail(SceneElement* parentElement)
{
    parent = parentElement;
    depth = parentElement->depth + 1;
    position = parentElement->position + randomOffset(0.1f);
    lifetime = 9.0f;
    colour = {0.0784f, 0.3098f, 0.602f};
    linkInto(marvaneElements.spinnerTails);
}

// A link never gains speed of its own: it drifts by its velocity and hangs from its parent.
void SpinnerTail::integrate()
{
    position += velocity * frameTimer.frameDelta;
    followParent(this);
}

void SpinnerTail::spawn()
{
    // With the Spinner at depth 1 and the satellite at depth 2, the first link is depth 3. A tail
    // therefore has links at depths 3 to 18, 16 in all.
    if (childCount != 0 || depth >= deepest)
        return;
    child = new (std::nothrow) SpinnerTail(this);
    childCount = 1;
}

void SpinnerTail::draw(RasterizerBase* rasterizer)
{
    if (!parent)
        return;
    const Rgb lit = colour * intensity;
    // Depth 3 is bright at its own end and depth 4 at its parent's, so the point they share is lit
    // from both lines.
    const bool brightHere = depth % 2 == 1;
    const Vertex link = litVertex(position, brightHere ? lit : black);
    const Vertex other = litVertex(parent->position, brightHere ? black : lit);
    rasterizer->drawLine(&link, &other);
}

void frameSpinnerTails(RasterizerBase* rasterizer)
{
    // With additive blending, the black line ends add nothing.
    rasterizer->setBlend(BlendOne, BlendOne);
    rasterizer->disable(FeatureTexture2D);
    rasterizer->setParameter(ParameterLineWidth, lineWidth);
    drawElements(rasterizer, PrimitiveLines, marvaneElements.spinnerTails);
    forEachElement<SpinnerTail>(marvaneElements.spinnerTails, [](SpinnerTail& t) {
        t.integrate();
        t.spawn();
        t.update();
    });
}
