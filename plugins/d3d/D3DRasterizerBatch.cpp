/*
 * Turns each draw call into vertices and indices appended to the current batch, so a run between
 * beginPrimitives and endPrimitives reaches the device in as few draw calls as the batch size
 * allows. When the batch passes its split point, addToBatch draws it and locks the buffer again,
 * so a long run becomes several draws of the same primitive type. In select mode nothing is
 * batched: triangles and quads go to the base's selection, while lines, points and the begin and
 * end calls do nothing.
 */
#include "D3DRasterizer.h"

#include "D3dTables.h"

// Batching: primitives between beginPrimitives and endPrimitives go into the locked vertex
// buffer and the index list and are drawn with one call; quads become two triangles.

namespace {
constexpr int pointPattern[] = {0};
constexpr int linePattern[] = {0, 1};
constexpr int trianglePattern[] = {0, 1, 2};
// Two triangles a,b,c and a,c,d; a quad added after eight vertices writes indices 8, 9, 10, 8, 10,
// 11.
constexpr int quadPattern[] = {0, 1, 2, 0, 2, 3};
// Discarding the contents lets each lock start a fresh buffer; vertices of an earlier batch are
// not kept.
constexpr DWORD discardLock = DDLOCK_WAIT | DDLOCK_WRITEONLY | DDLOCK_DISCARDCONTENTS;
} // namespace

void D3DRasterizer::beginPrimitives(int kind)
{
    if (selectMode)
        return;
    primitiveType = primitiveTypeFor(kind);
    lockBatch();
}

void D3DRasterizer::endPrimitives()
{
    if (selectMode)
        return;
    drawBatch();
}

// A buffer that cannot be locked leaves the batch closed, and its primitives are dropped.
void D3DRasterizer::lockBatch()
{
    // An already open batch is kept, so a second beginPrimitives without endPrimitives adds to it.
    if (batch.isOpen() || !vertexBuffer)
        return;
    void* vertices = nullptr;
    if (FAILED(vertexBuffer->Lock(discardLock, &vertices, nullptr)) || !vertices)
        return;
    batch.start(static_cast<BatchVertex*>(vertices), indexBuffer.get());
}

void D3DRasterizer::drawBatch()
{
    if (!batch.isOpen())
        return;
    // The buffer must be unlocked before the device may draw from it.
    vertexBuffer->Unlock();
    const DWORD vertexCount = static_cast<DWORD>(batch.vertexCount());
    // Point indices are still written by addToBatch but go unused here.
    if (primitiveType == D3DPT_POINTLIST) {
        device->DrawPrimitiveVB(D3DPT_POINTLIST, vertexBuffer, 0, vertexCount, 0);
    } else {
        device->DrawIndexedPrimitiveVB(primitiveType, vertexBuffer, 0, vertexCount,
                                       const_cast<WORD*>(batch.indices()),
                                       static_cast<DWORD>(batch.indexCount()), 0);
    }
    batch.stop();
}

void D3DRasterizer::addToBatch(const Vertex* const* corners, int cornerCount, const int* pattern,
                               int patternCount, bool textured)
{
    // Checked before adding, so a batch just past splitAfter takes at most six more indices and
    // stays within capacity.
    if (batch.isFull()) {
        drawBatch();
        lockBatch();
    }
    // A failed relock leaves the batch closed, and the primitive is dropped.
    if (batch.isOpen())
        batch.add(corners, cornerCount, pattern, patternCount, textured);
}

void D3DRasterizer::drawTexturedTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    const Vertex* corners[] = {a, b, c};
    addToBatch(corners, 3, trianglePattern, 3, true);
}

void D3DRasterizer::drawTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    if (selectMode) {
        selectTriangle(a, b, c);
        return;
    }
    const Vertex* corners[] = {a, b, c};
    addToBatch(corners, 3, trianglePattern, 3, false);
}

void D3DRasterizer::drawTexturedQuad(const Vertex* a, const Vertex* b, const Vertex* c,
                                     const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    const Vertex* corners[] = {a, b, c, d};
    addToBatch(corners, 4, quadPattern, 6, true);
}

void D3DRasterizer::drawQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d)
{
    if (selectMode) {
        selectQuad(a, b, c, d);
        return;
    }
    const Vertex* corners[] = {a, b, c, d};
    addToBatch(corners, 4, quadPattern, 6, false);
}

void D3DRasterizer::drawTexturedLine(const Vertex* a, const Vertex* b)
{
    if (selectMode)
        return;
    const Vertex* corners[] = {a, b};
    addToBatch(corners, 2, linePattern, 2, true);
}

void D3DRasterizer::drawLine(const Vertex* a, const Vertex* b)
{
    if (selectMode)
        return;
    const Vertex* corners[] = {a, b};
    addToBatch(corners, 2, linePattern, 2, false);
}

void D3DRasterizer::drawPoint(const Vertex* a)
{
    if (selectMode)
        return;
    const Vertex* corners[] = {a};
    addToBatch(corners, 1, pointPattern, 1, false);
}
