/*
 * Dust streaks: each frame draws every streak as a line from its previous to its current position,
 * then moves it, keeping it in view by putting it back near the camera once it leaves.
 */
#include "Debris.h"

#include "ApplicationObject.h"
#include "ElementVectors.h"
#include "ElementWalk.h"
#include "FrameTimer.h"
#include "MarvaneElements.h"
#include "RasterizerBase.h"
#include "SinCosTables.h"

namespace {
constexpr Vec3 startPosition = {0.0f, 0.0f, 300.0f};
constexpr float grey = 0.6843f;
constexpr float farthest = 65535.0f;
constexpr float returnRange = 100.0f;
constexpr float drift = -50.0f;
constexpr float lineWidth = 1.5f;
constexpr float swaySideRate = 0.41233f;
constexpr float swayUpRate = -0.29432f;
} // namespace

Debris::Debris() : previous(startPosition)
{
    position = startPosition;
    maxSpeed = 20.0f;
    colour = {grey, grey, grey};
    linkInto(marvaneElements.debris);
}

void Debris::draw(RasterizerBase* rasterizer)
{
    const Rgb lit = colour * intensity;
    const Vertex head = litVertex(position, lit);
    // The tail is half as bright, so the line fades towards where the streak was.
    const Vertex tail = litVertex(previous, lit * 0.5f);
    rasterizer->drawLine(&head, &tail);
}

// The acceleration set here acts in the next frame's step.
void Debris::moveStep(RasterizerBase* rasterizer)
{
    float w = rasterizer->planeDistance(&position);
    // Behind the camera or beyond farthest, the streak is put back within 100 units of the eye on
    // each axis.
    if (w < 0.0f || w > farthest)
        position = rasterizer->cameraEye + randomOffset(returnRange);
    previous = position;
    integrate();
    acceleration = rasterizer->billboardForward * drift;
    // With staticCamera set, a sway driven by the scene time is added across and up.
    if (ApplicationObject::current->marvaneScene->staticCamera != 0) {
        float t = static_cast<float>(frameTimer.sceneTime);
        acceleration += rasterizer->billboardRight * tableSin(t * swaySideRate) +
                        rasterizer->billboardUp * tableCos(t * swayUpRate);
    }
}

void frameDebris(RasterizerBase* rasterizer)
{
    rasterizer->disable(FeatureTexture2D);
    rasterizer->setBlend(BlendSourceAlpha, BlendOne);
    rasterizer->enable(FeatureLineSmooth);
    rasterizer->setParameter(ParameterLineWidth, lineWidth);
    drawElements(rasterizer, PrimitiveLines, marvaneElements.debris);
    // Moving after drawing makes the next frame's line span this frame's step.
    forEachElement<Debris>(marvaneElements.debris,
                           [rasterizer](Debris& d) { d.moveStep(rasterizer); });
}
