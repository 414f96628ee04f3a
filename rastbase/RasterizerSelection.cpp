// Selection (slots 21, 24, 35-38): in select mode the draw slots record the current name of
// every primitive that survives clipping, instead of drawing it.
#include "ClipPolygon.h"
#include "RasterizerBase.h"

namespace {
constexpr int kHitCapacity = 16384;

void toClipSpace(const Matrix4& clip, const Vertex* v, float* out)
{
    for (int row = 0; row < 4; ++row) {
        const float* m = &clip.m[4 * row];
        out[row] = m[0] * v->x + m[1] * v->y + m[2] * v->z + m[3];
    }
}
} // namespace

void RasterizerBase::setRenderMode(int mode)
{
    selectMode = mode == RenderModeSelect;
    if (selectMode && !hitBuffer) {
        hitBuffer = std::make_unique<int[]>(kHitCapacity);
        hitWritePosition = hitBuffer.get();
    }
}

void RasterizerBase::loadName(int name)
{
    selectionName = name;
}

int* RasterizerBase::getSelectionHits(int* count)
{
    *count = hitBuffer ? static_cast<int>(hitWritePosition - hitBuffer.get()) : 0;
    return hitBuffer.get();
}

void RasterizerBase::resetSelection()
{
    setRenderMode(RenderModeSelect);
    hitWritePosition = hitBuffer.get();
}

void RasterizerBase::selectTriangle(const Vertex* a, const Vertex* b, const Vertex* c)
{
    float corners[3][4];
    toClipSpace(clipMatrix, a, corners[0]);
    toClipSpace(clipMatrix, b, corners[1]);
    toClipSpace(clipMatrix, c, corners[2]);
    float* input[3] = {corners[0], corners[1], corners[2]};
    float* output[clipMaxVertices];
    int count = 0;
    clipPolygon(4, 3, input, &count, output);
    // A full buffer drops further hits rather than write past its end.
    if (count > 0 && hitBuffer && hitWritePosition < hitBuffer.get() + kHitCapacity) {
        *hitWritePosition++ = selectionName;
    }
}

void RasterizerBase::selectQuad(const Vertex* a, const Vertex* b, const Vertex* c, const Vertex* d)
{
    selectTriangle(a, b, c);
    selectTriangle(a, c, d);
}
