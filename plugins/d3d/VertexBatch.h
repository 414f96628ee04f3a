#pragma once
#include "Vertex.h"

#include <windows.h>

// One vertex of a batch: D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1.
struct BatchVertex
{
    float x, y, z;
    DWORD diffuse;
    float u, v;
};
static_assert(sizeof(BatchVertex) == 24, "the vertex buffer's format is 24 bytes a vertex");

constexpr DWORD batchVertexFormat = 0x142;

// The primitives gathered between beginPrimitives and endPrimitives: vertices written into the
// locked vertex buffer, indices into the plug-in's index list.
class VertexBatch
{
  public:
    static constexpr int capacity = 16384;
    // Past this many indices a batch is drawn before the next primitive, which adds at most six.
    static constexpr int splitAfter = 16352;

    void start(BatchVertex* vertices, WORD* indices);
    void stop();
    bool isOpen() const { return vertexStart != nullptr; }
    bool isFull() const { return indexCount() > splitAfter; }

    // corners in order; pattern holds indices relative to the first corner.
    void add(const Vertex* const* corners, int cornerCount, const int* pattern, int patternCount,
             bool textured);

    int vertexCount() const { return static_cast<int>(vertexWrite - vertexStart); }
    int indexCount() const { return static_cast<int>(indexWrite - indexStart); }
    const WORD* indices() const { return indexStart; }

  private:
    BatchVertex* vertexStart = nullptr;
    BatchVertex* vertexWrite = nullptr;
    WORD* indexStart = nullptr;
    WORD* indexWrite = nullptr;
};
