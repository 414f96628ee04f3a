// Meshes drawn through a Glide plug-in onto the stand-in card, on every way the plug-in hands
// vertices over (clip coordinates mapped by the card's viewport, or window coordinates it maps
// itself), each triangle adding one unit of light: every pixel inside a mesh is covered once,
// across the edges the triangles share and where the plug-in clips a mesh at the window's edge.
#include "GlidePluginCardTest.h"
#include "GlideTrace.h"
#include "TestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {
#ifdef CARD_TESTS_GLIDE2
#define WATERTIGHT_FIXTURE Glide2WatertightTest
// Glide 2 has one path: window coordinates placed on the grid by the 2^19 offset.
const char* const kCards[] = {"Voodoo2"};
#else
#define WATERTIGHT_FIXTURE Glide3WatertightTest
const char* const kCards[] = {"Voodoo2", "Voodoo Graphics"};
#endif

constexpr int width = cardWindowWidth;
constexpr int height = cardWindowHeight;
// One unit of red: 8 of 255, level 1 of 31 in the card's buffer.
constexpr float unitRed = 8.0f / 255.0f;
// The plug-in's matrices move a vertex by far less than this, and the card snaps it back onto
// the grid of sixteenths it was given on: only centres on the outline may fall either way.
constexpr double outlineMargin = 1e-3;
// Vertices off the grid move by up to half a sixteenth each way when snapped onto it.
constexpr double snapMargin = 1.0 / 16;

Vertex unit(MeshPoint p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), 0, unitRed, 0, 0, 1, 0, 0};
}

// Through the camera a point (x, y, z) shows at window x = (1 - xScale x / z) width / 2,
// y = (1 - y / z) height / 2, and is cut away where z < nearZ.
constexpr float nearZ = cameraNearZ;
constexpr double xScale = static_cast<double>(height) / width;
// How fast 1 / z changes across the window: the plane stays in front of the camera all over it.
constexpr double inverseZPerPixel = 1.0 / 512;
// How far beyond a polygon's edges the triangles sharing them reach.
constexpr double neighbourReach = 4.0;

// A plane in the scene on which 1 / z grows along `uphill` (a unit vector in the window) and
// reaches the near plane `behind` pixels short of `corner`.
struct NearPlaneCut
{
    MeshPoint corner;
    MeshPoint uphill;
    double behind;
};

double beyondCut(MeshPoint p, const NearPlaneCut& cut)
{
    return (p.x - cut.corner.x) * cut.uphill.x + (p.y - cut.corner.y) * cut.uphill.y + cut.behind;
}

// The point of the plane that shows at window position p.
Vertex onPlane(MeshPoint p, const NearPlaneCut& cut)
{
    const double z = 1.0 / (1.0 / nearZ + inverseZPerPixel * beyondCut(p, cut));
    return {static_cast<float>((1.0 - 2.0 * p.x / width) * z / xScale),
            static_cast<float>((1.0 - 2.0 * p.y / height) * z),
            static_cast<float>(z),
            unitRed,
            0,
            0,
            1,
            0,
            0};
}

// A cut just past a corner of a convex polygon: uphill points out of the polygon there, between
// the outward directions of the corner's two edges, so no other corner comes near the cut.
NearPlaneCut cutCloseTo(const MeshOutline& polygon, MeshRandom& random)
{
    const size_t n = polygon.size();
    const auto corner = static_cast<size_t>(random.between(0, static_cast<double>(n)));
    double area = 0;
    for (size_t i = 0; i < n; ++i)
        area += polygon[i].x * polygon[(i + 1) % n].y - polygon[i].y * polygon[(i + 1) % n].x;
    MeshPoint uphill = {0, 0};
    for (size_t i : {corner + n - 1, corner}) {
        const MeshPoint a = polygon[i % n];
        const MeshPoint b = polygon[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y) * (area > 0 ? 1 : -1);
        uphill = {uphill.x + (b.y - a.y) / length, uphill.y + (a.x - b.x) / length};
    }
    const double length = std::hypot(uphill.x, uphill.y);
    return {polygon[corner],
            {uphill.x / length, uphill.y / length},
            std::exp(random.between(std::log(0.001), std::log(0.5)))};
}

#ifdef CARD_TESTS_GLIDE2
// Glide 2's one card; the plug-in places window pixels on the grid by adding 2^19.
const char* const kWindowCoordinateCard = "Voodoo2";
constexpr double gridOffset = 524288.0;

void drawOnCard(const MeshOutline& polygon)
{
    std::vector<GrVertex> v(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) {
        v[i].x = static_cast<float>(polygon[i].x + gridOffset);
        v[i].y = static_cast<float>(polygon[i].y + gridOffset);
        v[i].r = unitRed * 255;
        v[i].a = 255;
        v[i].oow = 1;
    }
    grDrawPolygonVertexList(static_cast<int>(v.size()), v.data());
}
#else
// The card on which the plug-in hands vertices over in window pixels, in the layout it declares:
// x, y, z, w, r, g, b, a, s, t, q.
const char* const kWindowCoordinateCard = "Voodoo Graphics";
constexpr int recordFloats = 11;

void drawOnCard(const MeshOutline& polygon)
{
    std::vector<float> records(polygon.size() * recordFloats);
    std::vector<void*> pointers;
    for (size_t i = 0; i < polygon.size(); ++i) {
        float* r = &records[i * recordFloats];
        const float record[recordFloats] = {static_cast<float>(polygon[i].x),
                                            static_cast<float>(polygon[i].y),
                                            0,
                                            1,
                                            unitRed * 255,
                                            0,
                                            0,
                                            255,
                                            0,
                                            0,
                                            1};
        std::copy(record, record + recordFloats, r);
        pointers.push_back(r);
    }
    grDrawVertexArray(GrPrimitivePolygon, static_cast<std::uint32_t>(pointers.size()),
                      pointers.data());
}
#endif

// What is left of an outline in front of the near plane.
MeshOutline inFrontOf(const MeshOutline& outline, const NearPlaneCut& cut)
{
    MeshOutline kept;
    for (size_t i = 0; i < outline.size(); ++i) {
        const MeshPoint p = outline[i];
        const MeshPoint q = outline[(i + 1) % outline.size()];
        const double dp = beyondCut(p, cut);
        const double dq = beyondCut(q, cut);
        if (dp <= 0)
            kept.push_back(p);
        if ((dp < 0) != (dq < 0) && dp != 0 && dq != 0) {
            const double t = dp / (dp - dq);
            kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return kept;
}

// Each frame adds light.
class WATERTIGHT_FIXTURE : public GlidePluginCardTest
{
  protected:
    static void startFrame(RasterizerBase& r)
    {
        r.disable(FeatureDither);
        r.disable(FeatureTexture2D);
        r.clear(true, 0, 0, 0, 1, false, 1);
        r.set2DProjection(0, 1, 0, 1, 0, 0);
        r.setBlend(BlendOne, BlendOne);
    }

    // The scene's camera, adding light.
    static void startSceneFrame(RasterizerBase& r)
    {
        r.disable(FeatureDither);
        r.disable(FeatureTexture2D);
        r.clear(true, 0, 0, 0, 1, false, 1);
        lookAlongZ(r);
        r.setBlend(BlendOne, BlendOne);
    }

    // A triangle or a quad on the cut plane.
    static void drawOnPlane(RasterizerBase& r, const MeshOutline& polygon, const NearPlaneCut& cut)
    {
        std::vector<Vertex> v;
        for (const MeshPoint& p : polygon)
            v.push_back(onPlane(p, cut));
        if (v.size() == 3)
            r.drawTriangle(&v[0], &v[1], &v[2]);
        else
            r.drawQuad(&v[0], &v[1], &v[2], &v[3]);
    }

    static void drawTriangles(RasterizerBase& r, const TestMesh& m)
    {
        for (const MeshTriangle& t : m.triangles) {
            const Vertex v[3] = {unit(t[0]), unit(t[1]), unit(t[2])};
            r.drawTriangle(&v[0], &v[1], &v[2]);
        }
    }

    static void drawMesh(RasterizerBase& r, const TestMesh& m)
    {
        startFrame(r);
        drawTriangles(r, m);
        r.endFrame();
    }

    // The frame just shown, one read for all its pixels.
    void readFrame()
    {
        ASSERT_TRUE(grLfbReadRegion(BufferFront, 0, 0, width, height, width * 2, frame));
    }

    // Units of light at a pixel of the frame read last.
    int units(int x, int y) const { return frame[y * width + x] >> 11; }

    void expectCoveredOnce(const MeshOutline& outline, const char* card, unsigned seed,
                           double margin = outlineMargin)
    {
        expectCoveredOnce(outline, std::string(card) + " " + std::to_string(seed), margin);
    }

    void expectCoveredOnce(const MeshOutline& outline, const std::string& what, double margin)
    {
        readFrame();
        EXPECT_TRUE(coveredOnce(outline, width, height, margin, [this](int x, int y) {
            return units(x, y);
        })) << what;
    }

    std::uint16_t frame[width * height] = {};
};

TEST_F(WATERTIGHT_FIXTURE, FansAndStripsCoverEveryPixelInsideOnce)
{
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            MeshRandom random(seed);
            const TestMesh fan = randomFan(random, width, height, seed % 2 == 0);
            drawMesh(r, fan);
            expectCoveredOnce(fan.outline, card, seed);
            const TestMesh strip = randomStrip(random, width, height);
            drawMesh(r, strip);
            expectCoveredOnce(strip.outline, card, seed);
        }
    }
}

// Snapping folds the quad at its corner b: whichever corner the plug-in hands over first and
// whichever way round, it fills its part of the mesh once, beside the triangles round b.
TEST_F(WATERTIGHT_FIXTURE, QuadFoldedBySnappingFillsItsPartOnce)
{
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned turn = 0; turn < foldTurns; ++turn) {
            const FoldedQuadMesh m =
                foldedQuadMesh(static_cast<int>(turn), static_cast<int>(turn / 2), turn % 2 == 1);
            startFrame(r);
            drawTriangles(r, m.around);
            Vertex quad[4];
            for (size_t i = 0; i < 4; ++i)
                quad[i] = unit(m.quad[i]);
            r.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
            r.endFrame();
            expectCoveredOnce(m.around.outline, card, turn, snapMargin);
        }
    }
}

// A grid of quads larger than the window: the plug-in clips the quads at its edges and the card
// splits each into triangles; the window is covered once all over.
TEST_F(WATERTIGHT_FIXTURE, GridOfQuadsClippedAtTheWindowCoversItOnce)
{
    constexpr int cells = 16;
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        for (unsigned seed = 1; seed <= 6; ++seed) {
            MeshRandom random(seed);
            const auto corner = jitteredGrid(random, cells, 12.0, -9.0, 3.5);
            startFrame(r);
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const Vertex quad[4] = {unit(corner[j][i]), unit(corner[j][i + 1]),
                                            unit(corner[j + 1][i + 1]), unit(corner[j + 1][i])};
                    r.drawQuad(&quad[0], &quad[1], &quad[2], &quad[3]);
                }
            r.endFrame();
            readFrame();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(units(x, y), 1)
                        << card << " seed " << seed << " at " << x << ", " << y;
        }
    }
}

// Triangles and quads on a plane that reaches the near plane just short of one corner: the
// plug-in cuts that corner off close by, and the window's edges cut some more, before the card
// fills what is left; alone and beside a triangle on each of its edges, each pixel once.
TEST_F(WATERTIGHT_FIXTURE, PolygonsCutByTheNearPlaneCloseToACornerCoverEachPixelOnce)
{
    for (const char* card : kCards) {
        RasterizerBase& r = opened(card);
        standInTraceStart();
        for (unsigned seed = 1; seed <= 270; ++seed) {
            MeshRandom random(seed);
            const int corners = 3 + static_cast<int>(seed % 2);
            const bool atWindowCorner = seed % 3 == 0;
            const MeshPoint centre = {
                atWindowCorner ? random.between(0, 10) : width / 2 + random.between(-10, 10),
                atWindowCorner ? random.between(0, 10) : height / 2 + random.between(-10, 10)};
            const MeshOutline polygon = randomConvexPolygon(random, corners, centre, 50);
            const NearPlaneCut cut = cutCloseTo(polygon, random);
            startSceneFrame(r);
            drawOnPlane(r, polygon, cut);
            r.endFrame();
            const std::string what = std::string(card) + " " + std::to_string(seed);
            expectCoveredOnce(inFrontOf(polygon, cut), what + " alone", snapMargin);
            const TestMesh around = trianglesAround(polygon, neighbourReach);
            startSceneFrame(r);
            for (const MeshTriangle& t : around.triangles)
                drawOnPlane(r, {t[0], t[1], t[2]}, cut);
            drawOnPlane(r, polygon, cut);
            r.endFrame();
            expectCoveredOnce(inFrontOf(around.outline, cut), what + " beside its neighbours",
                              snapMargin);
        }
        const std::vector<int> drawn = tracedPolygonSizes();
        const std::set<int> sizes(drawn.begin(), drawn.end());
        for (int cutSize : {4, 5, 6})
            EXPECT_EQ(sizes.count(cutSize), 1u) << card << ": no polygon of " << cutSize;
    }
}

// Polygons that snapping thins or flattens, handed to the card as the plug-in hands them over,
// alone and beside a triangle on each of their edges. They are moved whole pixels in from the
// window's corner, which keeps their places on the grid, so that the triangles stay inside the
// window as the plug-in's clipper keeps every vertex.
TEST_F(WATERTIGHT_FIXTURE, PolygonsThatSnappingThinsOrFlattensCoverEachPixelOnce)
{
    constexpr double inFromCorner = 8.0;
    RasterizerBase& r = opened(kWindowCoordinateCard);
    for (const NamedPolygon& c : polygonsSnappingThins) {
        MeshOutline polygon = c.polygon;
        for (MeshPoint& p : polygon)
            p = {p.x + inFromCorner, p.y + inFromCorner};
        startFrame(r);
        drawOnCard(polygon);
        r.endFrame();
        expectCoveredOnce(polygon, std::string(c.what) + " alone", snapMargin);
        const TestMesh around = trianglesAround(polygon, neighbourReach);
        startFrame(r);
        for (const MeshTriangle& t : around.triangles)
            drawOnCard({t[0], t[1], t[2]});
        drawOnCard(polygon);
        r.endFrame();
        expectCoveredOnce(around.outline, std::string(c.what) + " beside its neighbours",
                          snapMargin);
    }
}
} // namespace
