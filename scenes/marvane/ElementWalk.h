#pragma once
#include "SceneElement.h"

class RasterizerBase;

// What every walker is built from. A pass reads the list head once, so an element that the
// pass itself links in at the front is first reached in the next frame.

// setBlend(46, 46) and the texture of a glow class.
void glowState(RasterizerBase* rasterizer, int textureId);
// One batch of the primitive kind with every element's draw slot.
void drawElements(RasterizerBase* rasterizer, int kind, SceneElement* list);
void pruneIfAny(SceneElement** list);

template <class Element, class Step> void forEachElement(SceneElement* list, Step step)
{
    for (SceneElement* e = list; e; e = e->next)
        step(*static_cast<Element*>(e));
}
