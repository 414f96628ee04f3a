// The homogeneous polygon clipper against each of its six planes.
#include "ClipPolygon.h"
#include "RastbaseState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using ClipVertex = std::vector<float>;

testing::AssertionResult nearPolygon(const std::vector<ClipVertex>& expected, int count,
                                     float* const* actual)
{
    if (static_cast<int>(expected.size()) != count) {
        return testing::AssertionFailure()
               << "expected " << expected.size() << " vertices, got " << count;
    }
    for (int v = 0; v < count; ++v) {
        for (size_t c = 0; c < expected[v].size(); ++c) {
            if (std::abs(expected[v][c] - actual[v][c]) > 1e-5f) {
                return testing::AssertionFailure()
                       << "vertex " << v << " component " << c << ": expected " << expected[v][c]
                       << ", got " << actual[v][c];
            }
        }
    }
    return testing::AssertionSuccess();
}

struct Clipped
{
    int count = 0;
    float* vertices[clipMaxVertices] = {};
};

Clipped clip(std::vector<ClipVertex>& polygon)
{
    std::vector<float*> input;
    for (ClipVertex& v : polygon) {
        input.push_back(v.data());
    }
    Clipped result;
    clipPolygon(static_cast<int>(polygon[0].size()), static_cast<int>(input.size()), input.data(),
                &result.count, result.vertices);
    return result;
}

struct PlaneCase
{
    const char* plane;
    std::vector<ClipVertex> input;
    std::vector<ClipVertex> expected;
};

constexpr float k2 = 2.0f / 7.0f;

// Each triangle has its first corner beyond one plane; the cut edges meet the plane at
// hand-computed points, and the polygon starts with the edge from the first corner.
const PlaneCase kPlaneCases[] = {
    {"x >= -w",
     {{-3, 0, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
     {{-1, -k2, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {-1, k2, 0.5f, 1}}},
    {"x <= w",
     {{3, 0, 0.5f, 1}, {-0.5f, -0.5f, 0.5f, 1}, {-0.5f, 0.5f, 0.5f, 1}},
     {{1, -k2, 0.5f, 1}, {-0.5f, -0.5f, 0.5f, 1}, {-0.5f, 0.5f, 0.5f, 1}, {1, k2, 0.5f, 1}}},
    {"y >= -w",
     {{0, -3, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {-0.5f, 0.5f, 0.5f, 1}},
     {{k2, -1, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, {-0.5f, 0.5f, 0.5f, 1}, {-k2, -1, 0.5f, 1}}},
    {"y <= w",
     {{0, 3, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 1}, {-0.5f, -0.5f, 0.5f, 1}},
     {{k2, 1, 0.5f, 1}, {0.5f, -0.5f, 0.5f, 1}, {-0.5f, -0.5f, 0.5f, 1}, {-k2, 1, 0.5f, 1}}},
    {"z <= w",
     {{0, 0, 3, 1}, {-0.5f, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}},
     {{-0.4f, 0, 1, 1}, {-0.5f, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}, {0.4f, 0, 1, 1}}},
    {"z >= 0",
     {{0, 0, -2, 1}, {-0.5f, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}},
     {{-0.4f, 0, 0, 1}, {-0.5f, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}, {0.4f, 0, 0, 1}}},
    // w other than 1: the plane x = -w lies at -2.
    {"x >= -w with w 2",
     {{-6, 0, 1, 2}, {1, -1, 1, 2}, {1, 1, 1, 2}},
     {{-2, -2 * k2, 1, 2}, {1, -1, 1, 2}, {1, 1, 1, 2}, {-2, 2 * k2, 1, 2}}},
    // Every further component is interpolated with the same t (4/7 and 3/7 here).
    {"x >= -w with colour and texture",
     {{-3, 0, 0.5f, 1, 0, 7, 0}, {0.5f, -0.5f, 0.5f, 1, 7, 0, 0}, {0.5f, 0.5f, 0.5f, 1, 0, 0, 7}},
     {{-1, -k2, 0.5f, 1, 4, 3, 0},
      {0.5f, -0.5f, 0.5f, 1, 7, 0, 0},
      {0.5f, 0.5f, 0.5f, 1, 0, 0, 7},
      {-1, k2, 0.5f, 1, 0, 3, 4}}},
    {"inside every plane",
     {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}, {0, 0.5f, 0.5f, 1}},
     {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}, {0, 0.5f, 0.5f, 1}}},
    {"corners on the planes count as inside",
     {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 0, 1}},
     {{-1, -1, 0, 1}, {1, -1, 1, 1}, {1, 1, 0, 1}}},
    {"wholly behind the camera", {{0, 0, -0.5f, 1}, {0.5f, 0, -0.5f, 1}, {0, 0.5f, -0.5f, 1}}, {}},
    {"wholly beyond x = w", {{2, 0, 0.5f, 1}, {3, 0, 0.5f, 1}, {2, 1, 0.5f, 1}}, {}},
};

class ClipPolygonTest : public testing::TestWithParam<PlaneCase>
{
  protected:
    void SetUp() override { resetRastbaseState(); }
};

TEST_P(ClipPolygonTest, GivesTheHandComputedPolygon)
{
    std::vector<ClipVertex> input = GetParam().input;
    const Clipped result = clip(input);
    EXPECT_TRUE(nearPolygon(GetParam().expected, result.count, result.vertices));
}

INSTANTIATE_TEST_SUITE_P(Planes, ClipPolygonTest, testing::ValuesIn(kPlaneCases),
                         [](const testing::TestParamInfo<PlaneCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

// A tilted triangle around the whole view, z = 0.5 + 0.8x: every plane cuts two edges,
// which is the most new vertices one call of a convex polygon can make.
TEST(ClipVertexPoolTest, HoldsTheNewVerticesOfACutByEveryPlane)
{
    ASSERT_GE(clipVertexPoolSize, 2 * clipPlaneCount);
    std::vector<ClipVertex> triangle = {{-3, -3, -1.9f, 1}, {9, -3, 7.7f, 1}, {-3, 9, -1.9f, 1}};
    const Clipped result = clip(triangle);
    EXPECT_EQ(2 * clipPlaneCount, clipVertexPool.used);
    EXPECT_TRUE(nearPolygon(
        {{0.625f, 1, 1, 1}, {-0.625f, 1, 0, 1}, {-0.625f, -1, 0, 1}, {0.625f, -1, 1, 1}},
        result.count, result.vertices));
}

TEST(ClipVertexPoolTest, IsRewoundAtEveryCall)
{
    std::vector<ClipVertex> cut = kPlaneCases[0].input;
    clip(cut);
    clip(cut);
    EXPECT_EQ(2, clipVertexPool.used);
}

// A bow-tie is not convex and needs more room than a convex polygon: the clipper drops what
// does not fit and never writes past its lists or its pool.
TEST(ClipVertexPoolTest, ZigzagPolygonStaysWithinTheLists)
{
    std::vector<ClipVertex> zigzag;
    for (int i = 0; i < clipMaxVertices; ++i) {
        const float side = i % 2 == 0 ? -3.0f : 3.0f;
        zigzag.push_back({side, -0.9f + 0.1f * i, side * 0.5f + 0.5f, 1});
    }
    const Clipped result = clip(zigzag);
    EXPECT_LE(result.count, clipMaxVertices);
    EXPECT_LE(clipVertexPool.used, clipVertexPoolSize);
    for (int v = 0; v < result.count; ++v) {
        EXPECT_LE(std::abs(result.vertices[v][0]), 1.0f + 1e-5f);
    }
}

TEST(ClipPolygonLimitsTest, RefusesPolygonsItsListsCannotHold)
{
    std::vector<ClipVertex> tooMany(clipMaxVertices + 1, ClipVertex{0, 0, 0.5f, 1});
    EXPECT_EQ(0, clip(tooMany).count);
    std::vector<ClipVertex> tooWide(3, ClipVertex(clipMaxComponents + 1, 0.5f));
    EXPECT_EQ(0, clip(tooWide).count);
}
} // namespace
