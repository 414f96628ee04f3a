// A polygon is filled as one shape, but its colours and texture follow the fan of triangles from
// its first vertex, each pixel those of the fan triangle it lies in: the same pixels, to the bit,
// as the fan's triangles drawn one by one.
#include "CardFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr int side = cardSide;

using Polygon = std::vector<CoreVertex>;

struct ShadedPolygonCase
{
    const char* what;
    Polygon corners;
};

// Colour, texture and w differ at every corner, so no two fan triangles share a plane.
Polygon shaded(const std::vector<std::pair<float, float>>& positions)
{
    Polygon v;
    for (size_t i = 0; i < positions.size(); ++i) {
        const float k = static_cast<float>(i);
        CoreVertex c =
            texturedAt(positions[i].first, positions[i].second, 37.0f * k, 300.0f - 41.0f * k);
        c.r = 40.0f + 29.0f * k;
        c.g = 250.0f - 23.0f * k;
        c.b = k * k * 3.0f;
        c.oow = 1.0f / (1.0f + 0.4f * k);
        c.sow *= c.oow;
        c.tow *= c.oow;
        v.push_back(c);
    }
    return v;
}

Polygon otherWayRound(Polygon v)
{
    std::reverse(v.begin() + 1, v.end());
    return v;
}

// Moved by (dx, dy), its blue and texture shifted by `tint`: shaded apart from where it came from.
Polygon movedAndTinted(Polygon v, float dx, float dy, float tint)
{
    for (CoreVertex& c : v) {
        c.x += dx;
        c.y += dy;
        c.b += tint;
        c.sow += tint * c.oow;
        c.tow += tint * c.oow;
    }
    return v;
}

const Polygon kLevelLine = shaded({{2, 16.5f}, {8, 4}, {24, 4}, {30, 16.5f}, {24, 28}, {8, 28}});
const Polygon kUprightLine = shaded({{16.5f, 2}, {28, 10}, {16.5f, 30}, {6, 24}, {4, 8}});
const Polygon kLineThroughCentres =
    shaded({{2.5f, 2.5f}, {14, 1}, {20.5f, 11.5f}, {26, 22}, {12, 29}, {3, 20}});
const Polygon kEightCorners = shaded(
    {{10, 1.25f}, {21, 2}, {29, 9}, {30.5f, 19}, {24, 28.75f}, {11, 30}, {3, 22}, {1.5f, 9}});

// Fan lines through rows and columns of pixel centres, where the top-left rule gives each centre
// to one of the two triangles beside the line.
const ShadedPolygonCase kShadedPolygons[] = {
    {"a six-gon with a level fan line along a row of centres", kLevelLine},
    {"the same the other way round", otherWayRound(kLevelLine)},
    {"a five-gon with an upright fan line along a column of centres", kUprightLine},
    {"the same the other way round", otherWayRound(kUprightLine)},
    {"a six-gon with a fan line through a centre every second column", kLineThroughCentres},
    {"the same the other way round", otherWayRound(kLineThroughCentres)},
    {"an eight-gon", kEightCorners},
    {"the same the other way round", otherWayRound(kEightCorners)},
};

// A quad whose corner (28, 30) is cut off within half a pixel, as the near plane cuts one.
const Polygon kCutQuad = shaded({{3, 3}, {28, 6}, {28, 29.6f}, {27.6f, 29.95f}, {5, 27}});

struct QueuedFrameCase
{
    const char* what;
    // In the order drawn, each over part of the ones before.
    std::vector<Polygon> polygons;
};

const QueuedFrameCase kQueuedFrames[] = {
    {"a six-gon over an eight-gon", {kEightCorners, movedAndTinted(kLevelLine, 8, 6, 60)}},
    {"a cut quad over a five-gon the other way round",
     {otherWayRound(kUprightLine), movedAndTinted(kCutQuad, -7, 5, 80)}},
    {"three, each over the one before",
     {kLineThroughCentres, movedAndTinted(otherWayRound(kEightCorners), 6, -5, 40),
      movedAndTinted(kCutQuad, -4, 9, 100)}},
};

class PolygonShadingTest : public CardFixture
{
  protected:
    PolygonShadingTest()
    {
        std::vector<std::uint16_t> texels(64);
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
        const TextureShape shape = {8, 8, TexelRgb565};
        core.textures.download(0, shape, texels.data());
        core.textures.setSource(0, shape);
        core.pipeline.state.colour = {CombineScaleOther, FactorLocal, LocalIterated, SourceTexture};
    }

    std::vector<std::uint16_t> picture()
    {
        const std::uint16_t* p = core.buffers.buffer(BufferBack);
        return {p, p + side * side};
    }

    // One frame: nothing is drawn until the picture is read.
    void draw(const std::vector<Polygon>& polygons)
    {
        core.clear(0, true);
        for (const Polygon& v : polygons)
            core.drawPolygon(static_cast<int>(v.size()), v.data());
    }

    void expectSamePicture(const std::vector<std::uint16_t>& seen, const char* what)
    {
        const std::vector<std::uint16_t> expected = picture();
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(seen[i], expected[i]) << what << " at " << i % side << ", " << i / side;
        EXPECT_LT(countRed(0), side * side - 100) << what;
    }

    void drawFans(const std::vector<Polygon>& polygons)
    {
        core.clear(0, true);
        for (const Polygon& v : polygons)
            for (size_t k = 1; k + 1 < v.size(); ++k) {
                const CoreVertex triangle[3] = {v[0], v[k], v[k + 1]};
                core.drawPolygon(3, triangle);
            }
    }
};

TEST_F(PolygonShadingTest, ConvexPolygonIsShadedAsTheFanFromItsFirstVertex)
{
    for (const ShadedPolygonCase& c : kShadedPolygons) {
        draw({c.corners});
        const std::vector<std::uint16_t> whole = picture();
        drawFans({c.corners});
        expectSamePicture(whole, c.what);
    }
}

// The card keeps the parts of every polygon queued in a frame in shared lists: each polygon
// must still find its own planes there, not those of the one queued before it.
TEST_F(PolygonShadingTest, PolygonsQueuedInOneFrameAreEachShadedAsTheirOwnFan)
{
    for (const QueuedFrameCase& c : kQueuedFrames) {
        draw(c.polygons);
        const std::vector<std::uint16_t> whole = picture();
        drawFans(c.polygons);
        expectSamePicture(whole, c.what);
    }
}

// The first three corners snap onto one grid point: the two fan triangles from it to them have
// no area, and every pixel takes the values of the one triangle that has.
TEST_F(PolygonShadingTest, PolygonWhoseFirstCornersSnapTogetherIsShadedAsItsOneTriangle)
{
    const Polygon v = shaded({{3.0f, 4.0f}, {3.01f, 4.02f}, {3.02f, 3.99f}, {29, 12}, {12, 29}});
    draw({v});
    const std::vector<std::uint16_t> whole = picture();
    drawFans({{v[0], v[3], v[4]}});
    expectSamePicture(whole, "first corners snapped together");
}

// Snapping folds this seven-gon so that pixel (19, 19) lies past the fan lines to its third and
// fourth corners but not past the one to its second: it is given fan triangle 2, which has no
// area since the fourth and fifth corners snap onto one point, and takes the colours of the first
// fan triangle with area, triangle 0, whose plane there holds (50.5, 241.7, 5.3).
TEST_F(PolygonShadingTest, PixelGivenAFanTriangleWithoutAreaTakesTheFirstTrianglesColours)
{
    core.pipeline.state.colour = {CombineLocal, FactorZero, LocalIterated, SourceIterated};
    const float corners[7][2] = {{18.24789f, 16.71382f}, {17.28955f, 15.17522f},
                                 {18.59546f, 18.46374f}, {20.22203f, 21.09301f},
                                 {20.22198f, 21.09155f}, {20.02528f, 20.61158f},
                                 {19.05705f, 18.41023f}};
    CoreVertex v[7];
    for (int k = 0; k < 7; ++k)
        v[k] = {
            corners[k][0], corners[k][1], 1.0f, 40.0f + 29.0f * k, 250.0f - 23.0f * k, 3.0f * k * k,
            255.0f,        0.0f,          0.0f};
    core.drawPolygon(7, v);
    EXPECT_TRUE(nearColour(pixel(19, 19), {50, 242, 5}, 8));
}
} // namespace
