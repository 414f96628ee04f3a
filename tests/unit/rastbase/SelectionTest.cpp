// Select mode: the names of the primitives the camera would show, recorded instead of drawn.
#include "RastbaseState.h"
#include "RecordingRasterizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
constexpr int kHitCapacity = 16384;

Vertex at(float x, float y, float z)
{
    return {x, y, z, 1, 1, 1, 1, 0, 0};
}

// The camera at the origin looks along +z; its near plane is at z = 1. The viewport is
// square, so at depth z the view spans -z..z both across and up.
class SelectionTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        resetRastbaseState();
        const Vec3 eye = {0, 0, 0};
        const Vec3 target = {0, 0, 1};
        const Vec3 up = {0, 1, 0};
        rasterizer.setCamera(&eye, &target, &up, 90.0f, 1.0f, 1000.0f);
    }

    std::vector<int> hits()
    {
        int count = -1;
        const int* buffer = rasterizer.getSelectionHits(&count);
        return buffer ? std::vector<int>(buffer, buffer + count) : std::vector<int>();
    }

    void selectTriangleAt(float z0, float z1, float z2)
    {
        const Vertex a = at(-1, -1, z0);
        const Vertex b = at(1, -1, z1);
        const Vertex c = at(0, 1, z2);
        rasterizer.selectTriangle(&a, &b, &c);
    }

    RecordingRasterizer rasterizer{480, 480};
};

TEST_F(SelectionTest, FreshRasterizerHasNoHitBuffer)
{
    int count = -1;
    EXPECT_EQ(nullptr, rasterizer.getSelectionHits(&count));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(rasterizer.selectMode);
}

TEST_F(SelectionTest, TriangleInFrontRecordsItsName)
{
    rasterizer.resetSelection();
    rasterizer.loadName(7);
    selectTriangleAt(10, 10, 10);
    EXPECT_EQ(std::vector<int>{7}, hits());
}

TEST_F(SelectionTest, TriangleWhollyBehindTheCameraRecordsNoHit)
{
    rasterizer.resetSelection();
    rasterizer.loadName(7);
    selectTriangleAt(-5, -5, -5);
    EXPECT_TRUE(hits().empty());
}

TEST_F(SelectionTest, TriangleCrossingTheNearPlaneRecordsOneHit)
{
    rasterizer.resetSelection();
    rasterizer.loadName(7);
    selectTriangleAt(-5, 10, 10);
    EXPECT_EQ(std::vector<int>{7}, hits());
}

TEST_F(SelectionTest, TriangleBesideTheViewRecordsNoHit)
{
    rasterizer.resetSelection();
    const Vertex a = at(50, -1, 10);
    const Vertex b = at(60, -1, 10);
    const Vertex c = at(55, 1, 10);
    rasterizer.selectTriangle(&a, &b, &c);
    EXPECT_TRUE(hits().empty());
}

TEST_F(SelectionTest, QuadVisibleInBothHalvesRecordsItsNameTwice)
{
    rasterizer.resetSelection();
    rasterizer.loadName(3);
    const Vertex corners[4] = {at(-1, -1, 10), at(1, -1, 10), at(1, 1, 10), at(-1, 1, 10)};
    rasterizer.selectQuad(&corners[0], &corners[1], &corners[2], &corners[3]);
    EXPECT_EQ((std::vector<int>{3, 3}), hits());
}

// At z = 10 the view spans -10..10 in x and y. The quad a (11, 8), b (30, 8), c (30, 40),
// d (-11, 30) lies beyond the view's upper right corner except for the sliver x + y > 19
// where its edge d-a passes the corner, close to a: inside the half (a, c, d) only, away from
// the half (a, b, c) (x >= 11) and from the triangle (b, c, d) (above y = 18.7 there).
TEST_F(SelectionTest, QuadSeenOnlyNearACornerOfOneHalfRecordsItsNameOnce)
{
    const Vertex a = at(11, 8, 10);
    const Vertex b = at(30, 8, 10);
    const Vertex c = at(30, 40, 10);
    const Vertex d = at(-11, 30, 10);
    struct Case
    {
        const char* what;
        const Vertex* corners[4];
    };
    const Case cases[] = {
        {"seen in the second half (a, c, d)", {&a, &b, &c, &d}},
        {"the same quad from c: seen in the first half (c, d, a)", {&c, &d, &a, &b}},
    };
    for (const Case& q : cases) {
        rasterizer.resetSelection();
        rasterizer.loadName(5);
        rasterizer.selectQuad(q.corners[0], q.corners[1], q.corners[2], q.corners[3]);
        EXPECT_EQ(std::vector<int>{5}, hits()) << q.what;
    }
}

TEST_F(SelectionTest, DrawSlotsRecordTheCurrentNameOfEachPrimitiveInSelectMode)
{
    rasterizer.resetSelection();
    const Vertex a = at(-1, -1, 10);
    const Vertex b = at(1, -1, 10);
    const Vertex c = at(0, 1, 10);
    rasterizer.loadName(1);
    rasterizer.drawTriangle(&a, &b, &c);
    rasterizer.loadName(2);
    rasterizer.drawTexturedTriangle(&a, &b, &c);
    EXPECT_EQ((std::vector<int>{1, 2}), hits());
}

TEST_F(SelectionTest, ResetEmptiesTheBufferAndRenderModeKeepsIt)
{
    rasterizer.resetSelection();
    rasterizer.loadName(4);
    selectTriangleAt(10, 10, 10);
    rasterizer.setRenderMode(454);
    EXPECT_FALSE(rasterizer.selectMode);
    EXPECT_EQ(std::vector<int>{4}, hits());
    rasterizer.resetSelection();
    EXPECT_TRUE(rasterizer.selectMode);
    EXPECT_TRUE(hits().empty());
}

TEST_F(SelectionTest, FullBufferDropsFurtherHits)
{
    rasterizer.resetSelection();
    for (int name = 0; name < kHitCapacity + 10; ++name) {
        rasterizer.loadName(name);
        selectTriangleAt(10, 10, 10);
    }
    const std::vector<int> recorded = hits();
    ASSERT_EQ(static_cast<size_t>(kHitCapacity), recorded.size());
    EXPECT_EQ(kHitCapacity - 1, recorded.back());
}

TEST_F(SelectionTest, SelectingBeforeSelectModeWritesNothing)
{
    rasterizer.loadName(9);
    selectTriangleAt(10, 10, 10);
    EXPECT_TRUE(hits().empty());
}
} // namespace
