/*
 * Fills a batch by copying each corner once and writing its pattern's indices offset by the
 * vertices already in the batch.
 */
#include "VertexBatch.h"

#include "D3dTables.h"

void VertexBatch::start(BatchVertex* vertices, WORD* indices)
{
    vertexStart = vertexWrite = vertices;
    indexStart = indexWrite = indices;
}

void VertexBatch::stop()
{
    vertexStart = vertexWrite = nullptr;
    // Both counts read zero after stop, and indexStart stays where it was.
    indexWrite = indexStart;
}

void VertexBatch::add(const Vertex* const* corners, int cornerCount, const int* pattern,
                      int patternCount, bool textured)
{
    const int first = vertexCount();
    for (int i = 0; i < cornerCount; ++i) {
        const Vertex* v = corners[i];
        *vertexWrite++ = {v->x,
                          v->y,
                          v->z,
                          packColour(v->r, v->g, v->b, v->a),
                          textured ? v->u : 0.0f,
                          textured ? v->v : 0.0f};
    }
    for (int i = 0; i < patternCount; ++i)
        *indexWrite++ = static_cast<WORD>(first + pattern[i]);
}
