/*
 * Gives the text, selection and resource-texture members of RasterizerBase bodies that do nothing;
 * no parameter is named because none is read. getSelectionHits is the only one with an effect: it
 * sets the count to zero and hands back hitBuffer as it stands.
 */
#include "RasterizerBase.h"

// Text, selection and resource-texture slots do nothing until their own sources take them over.

void RasterizerBase::selectTriangle(const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::selectQuad(const Vertex*, const Vertex*, const Vertex*, const Vertex*) {}
void RasterizerBase::drawText(int, float, float, const char*, float, float, float, float, float,
                              float, float, float)
{
}
void RasterizerBase::drawTextDefault(int, float, float, const char*) {}
void RasterizerBase::drawTextCentred(int, float, const char*, float, float, float, float, float,
                                     float, float, float)
{
}
void RasterizerBase::loadTextureResource(int, int, int, int, int, int) {}
void RasterizerBase::loadJpegTextureResource(int, int, int, int, int, int) {}
void RasterizerBase::setRenderMode(int) {}
void RasterizerBase::loadName(int) {}

int* RasterizerBase::getSelectionHits(int* count)
{
    *count = 0;
    return hitBuffer.get();
}

void RasterizerBase::resetSelection() {}
