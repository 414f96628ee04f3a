// The batch the Direct3D plug-in fills between beginPrimitives and endPrimitives.
#include "VertexBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Indexes count from the primitive's first vertex: a quad becomes triangles 0-1-2 and 0-2-3, and a
// line is its two ends.
constexpr int quadPattern[] = {0, 1, 2, 0, 2, 3};
constexpr int linePattern[] = {0, 1};

class VertexBatchTest : public testing::Test
{
  protected:
    // Members are initialized before this body runs, so both buffers already hold capacity entries
    // when start is given their storage.
    VertexBatchTest() { batch.start(vertices.data(), indices.data()); }

    void addQuad(bool textured)
    {
        const Vertex* corners[] = {&corner[0], &corner[1], &corner[2], &corner[3]};
        batch.add(corners, 4, quadPattern, 6, textured);
    }

    std::vector<BatchVertex> vertices = std::vector<BatchVertex>(VertexBatch::capacity);
    std::vector<WORD> indices = std::vector<WORD>(VertexBatch::capacity);
    VertexBatch batch;
    // Each corner reads as x, y, z, then colour r, g, b, a, then u and v; the second test checks
    // the first corner in that order.
    const Vertex corner[4] = {
        {1, 2, 3, 1.0f, 0.5f, 0.0f, 1.0f, 0.25f, 0.75f},
        {4, 5, 6, 0, 0, 0, 1, 1, 0},
        {7, 8, 9, 0, 0, 0, 1, 1, 1},
        {10, 11, 12, 0, 0, 0, 1, 0, 1},
    };
};

TEST_F(VertexBatchTest, AQuadIsFourVerticesAndTwoTrianglesSharingTwoOfThem)
{
    addQuad(true);
    addQuad(true);
    EXPECT_EQ(8, batch.vertexCount());
    // The second quad's indexes are shifted by the four vertices already in the batch.
    const std::vector<WORD> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(expected, std::vector<WORD>(indices.begin(), indices.begin() + batch.indexCount()));
}

TEST_F(VertexBatchTest, VerticesKeepPositionPackedColourAndTextureCoordinates)
{
    addQuad(true);
    const BatchVertex& first = vertices[0];
    EXPECT_EQ(1.0f, first.x);
    EXPECT_EQ(2.0f, first.y);
    EXPECT_EQ(3.0f, first.z);
    // Alpha 255, red 255, green 0.5 * 255 truncated, blue 0.
    EXPECT_EQ(0xFFFF7F00u, first.diffuse);
    EXPECT_EQ(0.25f, first.u);
    EXPECT_EQ(0.75f, first.v);
}

TEST_F(VertexBatchTest, UntexturedPrimitivesGetTextureCoordinatesZero)
{
    addQuad(false);
    EXPECT_EQ(0.0f, vertices[0].u);
    EXPECT_EQ(0.0f, vertices[0].v);
    EXPECT_EQ(0.0f, vertices[2].u);
}

TEST_F(VertexBatchTest, ABatchIsFullOnlyPastTheSplitPoint)
{
    const Vertex* corners[] = {&corner[0], &corner[1]};
    // Lines add two indexes each until the index count reaches splitAfter, and the batch is not
    // yet full there.
    while (batch.indexCount() < VertexBatch::splitAfter)
        batch.add(corners, 2, linePattern, 2, false);
    EXPECT_FALSE(batch.isFull());
    // One quad past the split point makes isFull true, while both counts stay within capacity.
    addQuad(false);
    EXPECT_TRUE(batch.isFull());
    EXPECT_LE(batch.indexCount(), VertexBatch::capacity);
    EXPECT_LE(batch.vertexCount(), VertexBatch::capacity);
}

TEST_F(VertexBatchTest, AStoppedBatchIsClosedAndEmpty)
{
    addQuad(false);
    // stop closes the batch and clears both counts, ready for the next start.
    batch.stop();
    EXPECT_FALSE(batch.isOpen());
    EXPECT_EQ(0, batch.vertexCount());
    EXPECT_EQ(0, batch.indexCount());
}
} // namespace
