/*
 * Holds the behaviour every scene element shares: ageing, a random-walk flicker used by both quad
 * draws, and intrusive singly linked class lists with pruning. It also holds the rule that hangs
 * chain links off their parent. Each element's constructor links it into its class list, and
 * pruneDead deletes the elements marked dead.
 */
#include "SceneElement.h"

#include "ApplicationObject.h"
#include "Colour.h"
#include "ElementVectors.h"
#include "FrameTimer.h"
#include "RasterizerBase.h"

namespace {
constexpr float smallestDrawnSize = 0.1f;
} // namespace

SceneElement::SceneElement() : intensity(colourGain) {}

void SceneElement::update()
{
    // Age can pass the lifetime by one frame's step, and then it stops growing.
    if (age < lifetime)
        age += frameTimer.frameDelta;
}

void SceneElement::spawn() {}

bool SceneElement::flicker(Rgb* lit)
{
    // An element that is too small skips both the flicker step and the draw, so its level holds
    // until it is large enough.
    if (size < smallestDrawnSize)
        return false;
    // The level moves by up to ±flickerStep, is capped at 1, then raised to the floor. For
    // example, level 0.7 with step 0.2 and random -1 gives 0.5, raised to a floor of 0.6. Step 0
    // with floor 1 keeps the level at exactly 1.
    float level = flickerLevel + flickerStep * signedUnitRandom();
    if (level > 1.0f)
        level = 1.0f;
    if (flickerFloor > level)
        level = flickerFloor;
    flickerLevel = level;
    *lit = colour * (level * intensity);
    return true;
}

void SceneElement::drawStretched(RasterizerBase* rasterizer, float stretch)
{
    Rgb lit;
    if (!flicker(&lit))
        return;
    // size is the half-width, and stretch scales only the half-height, so stretch 1.2 gives a quad
    // 20% taller than wide.
    const Vec3 right = rasterizer->billboardRight * size;
    const Vec3 up = rasterizer->billboardUp * (stretch * size);
    const Vertex corners[4] = {
        litVertex(position - right + up, lit, 0.0f, 1.0f),
        litVertex(position + right + up, lit, 1.0f, 1.0f),
        litVertex(position + right - up, lit, 1.0f, 0.0f),
        litVertex(position - right - up, lit, 0.0f, 0.0f),
    };
    rasterizer->drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
}

void SceneElement::draw(RasterizerBase* rasterizer)
{
    Rgb lit;
    if (!flicker(&lit))
        return;
    // Needs a current application object that has a marvaneScene, since the glow size follows its
    // Cell Size.
    const float k = ApplicationObject::current->marvaneScene->cellSize * size;
    const Vec3 d1 = rasterizer->billboardRightPlusUp * k;
    const Vec3 d2 = rasterizer->billboardRightMinusUp * k;
    const Vertex corners[4] = {
        litVertex(position - d2, lit, 1.0f, 0.0f),
        litVertex(position + d1, lit, 0.0f, 0.0f),
        litVertex(position + d2, lit, 0.0f, 1.0f),
        litVertex(position - d1, lit, 1.0f, 1.0f),
    };
    rasterizer->drawTexturedQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
}

void SceneElement::linkInto(SceneElement*& head)
{
    next = head;
    head = this;
}

void pruneDead(SceneElement** head)
{
    SceneElement* survivors = nullptr;
    SceneElement* element = *head;
    while (element) {
        // next is read first, because both deleting and relinking the element end its place in
        // this list.
        SceneElement* following = element->next;
        if (element->dead)
            delete element;
        else
            element->linkInto(survivors);
        element = following;
    }
    *head = survivors;
}

void followParent(SceneElement* element)
{
    if (!element->parent)
        return;
    const Vec3& anchor = element->parent->position;
    Vec3 direction = element->position - anchor;
    // An element sitting exactly on its parent has no direction, so a random one is taken.
    if (normalise(direction) == 0.0f)
        direction = randomOffset(1.0f);
    // Age 4 puts the link 2 units from its parent. A SpinnerTail, whose base update stops age near
    // its lifetime of 9, hangs about 4.5 away.
    element->position = anchor + direction * (element->age * 0.5f);
}

Vertex litVertex(const Vec3& position, const Rgb& colour, float u, float v)
{
    return {position.x, position.y, position.z, colour.r, colour.g, colour.b, 1.0f, u, v};
}
