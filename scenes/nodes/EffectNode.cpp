/*
 * Gives every glowing node its shared behaviour. update ages the node, drawScaled turns it into
 * one screen-facing textured square lit by its flickered colour, and the list helpers link, delete
 * and prune each kind's singly linked list. The free functions set the blend and texture and batch
 * a list into one quad primitive.
 */
#include "EffectNode.h"

#include "Colour.h"
#include "FrameTimer.h"
#include "RasterizerBase.h"
#include "SceneRandom.h"

#include <algorithm>

namespace {
constexpr float smallestDrawnSize = 0.1f;
constexpr int glowTexture = 104;

Vertex cornerVertex(const Vec3& position, const Vec3& diagonal, float sign, float s,
                    const Vec3& colour, float u, float v)
{
    return {position.x + sign * diagonal.x * s,
            position.y + sign * diagonal.y * s,
            position.z + sign * diagonal.z * s,
            colour.x,
            colour.y,
            colour.z,
            1.0f,
            u,
            v};
}
} // namespace

EffectNode::EffectNode() : intensity(colourGain)
{
    maxSpeed = 1.0f;
}

void EffectNode::update()
{
    age += frameTimer.frameDelta;
    // With the default lifetime of 10^8, phase stays near 0 unless a kind sets its own lifetime.
    phase = age / lifetime;
}

void EffectNode::spawn() {}

void EffectNode::draw(RasterizerBase* rasterizer)
{
    drawScaled(rasterizer, 1.0f);
}

void EffectNode::drawScaled(RasterizerBase* rasterizer, float scale)
{
    if (size < smallestDrawnSize)
        return;
    // Each draw advances the flicker once; nodes below size 0.1 return before this point, so their
    // brightness stays still.
    float k = flickerStep() * intensity;
    Vec3 lit = {colour.x * k, colour.y * k, colour.z * k};
    float s = scale * size;
    const Vec3& d1 = rasterizer->billboardRightPlusUp;
    const Vec3& d2 = rasterizer->billboardRightMinusUp;
    // d1 and d2 are the right±up diagonals; taking them with alternating signs walks the square's
    // four corners in order.
    Vertex corners[4] = {cornerVertex(position, d2, -1.0f, s, lit, 0.0f, 1.0f),
                         cornerVertex(position, d1, 1.0f, s, lit, 0.0f, 0.0f),
                         cornerVertex(position, d2, 1.0f, s, lit, 1.0f, 0.0f),
                         cornerVertex(position, d1, -1.0f, s, lit, 1.0f, 1.0f)};
    rasterizer->drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
}

void EffectNode::deleteAll(EffectNode** head)
{
    while (EffectNode* node = *head) {
        *head = node->next;
        delete node;
    }
}

void EffectNode::prune(EffectNode** head)
{
    // Survivors are pushed onto a new head, so each prune reverses their order; only dead == 1
    // deletes a node.
    EffectNode* survivors = nullptr;
    EffectNode* node = *head;
    while (node) {
        EffectNode* following = node->next;
        if (node->dead == 1) {
            delete node;
        } else {
            node->next = survivors;
            survivors = node;
        }
        node = following;
    }
    *head = survivors;
}

void EffectNode::linkInto(EffectNode** head)
{
    next = *head;
    *head = this;
}

// For example, with brightness 0.95, flicker 0.1 and a random 0.8, the sum 1.03 is cut to 1 and
// then raised to minBrightness if that is higher.
float EffectNode::flickerStep()
{
    // The lower bound wins over the upper one.
    brightness = std::max(std::min(brightness + signedUnitRandom() * flicker, 1.0f), minBrightness);
    return brightness;
}

void selectNodeTexture(RasterizerBase* rasterizer, int textureId)
{
    rasterizer->setBlend(BlendOne, BlendOne);
    rasterizer->selectTexture(0, textureId, TextureModulate);
}

void selectGlowTexture(RasterizerBase* rasterizer)
{
    selectNodeTexture(rasterizer, glowTexture);
}

void drawNodeList(RasterizerBase* rasterizer, EffectNode* head)
{
    rasterizer->beginPrimitives(PrimitiveQuads);
    for (EffectNode* node = head; node; node = node->next)
        node->draw(rasterizer);
    rasterizer->endPrimitives();
}

void pruneNodeList(EffectNode** head)
{
    // prune is virtual and called through the first node, so an empty list needs this check.
    if (*head)
        (*head)->prune(head);
}
