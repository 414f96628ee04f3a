/*
 * Walker building blocks: additive glow state, one batch drawing a list in link order, and pruning
 * that skips empty lists.
 */
#include "ElementWalk.h"

#include "RasterizerBase.h"

void glowState(RasterizerBase* rasterizer, int textureId)
{
    rasterizer->setBlend(BlendOne, BlendOne);
    rasterizer->selectTexture(0, textureId, TextureModulate);
}

void drawElements(RasterizerBase* rasterizer, int kind, SceneElement* list)
{
    rasterizer->beginPrimitives(kind);
    for (SceneElement* e = list; e; e = e->next)
        e->draw(rasterizer);
    rasterizer->endPrimitives();
}

void pruneIfAny(SceneElement** list)
{
    if (*list)
        pruneDead(list);
}
