// Where the card's primitives fall on its grid of sixteenths of a pixel: the top-left rule for
// pixel centres on edges, vertices snapped to the grid, and vertices beyond its reach.
#include "CardFixture.h"

#include <cmath>
#include <limits>

namespace {
constexpr int side = cardSide;

using GridRulesTest = CardFixture;

struct RectangleCase
{
    const char* what;
    float left, top, right, bottom;
    // The pixels lit, inclusive; none when first > last.
    int firstColumn, lastColumn, firstRow, lastRow;
};

const RectangleCase kRectangleCases[] = {
    {"edges through centres: the left and top ones take them", 2.5f, 3.5f, 10.5f, 7.5f, 2, 9, 3, 6},
    {"corners snap to the nearest sixteenth", 2.53f, 3.47f, 10.47f, 7.53f, 2, 9, 3, 6},
    {"a sixteenth past the centres", 2.5625f, 3.5625f, 10.5625f, 7.5625f, 3, 10, 4, 7},
    {"a sixteenth short of the centres", 2.4375f, 3.4375f, 10.4375f, 7.4375f, 2, 9, 3, 6},
    {"narrower than the gap between two centres", 4.5625f, 2.0f, 5.4375f, 6.0f, 0, -1, 0, -1},
    {"reaching past the buffer's corner", 28.25f, 29.75f, 40.0f, 40.0f, 28, 31, 30, 31},
};

TEST_F(GridRulesTest, RectanglesCoverTheCentresTheTopLeftRuleGivesThem)
{
    additive();
    for (const RectangleCase& c : kRectangleCases) {
        core.clear(0, true);
        rectangle(c.left, c.top, c.right, c.bottom);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool inside =
                    x >= c.firstColumn && x <= c.lastColumn && y >= c.firstRow && y <= c.lastRow;
                ASSERT_EQ(pixel(x, y).r > 0, inside) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST_F(GridRulesTest, TriangleWithoutAreaOnTheGridDrawsNothing)
{
    additive();
    const CoreVertex flat[3] = {at(1.5f, 1.5f), at(30.5f, 30.5f), at(16.0f, 16.0f)};
    const CoreVertex thinner[3] = {at(1.5f, 1.5f), at(30.5f, 1.5f), at(16.0f, 1.52f)};
    core.drawPolygon(3, flat);
    core.drawPolygon(3, thinner);
    EXPECT_EQ(countRed(0), side * side);
}

TEST_F(GridRulesTest, PolygonOfFewerThanThreeVerticesDrawsNothing)
{
    additive();
    const CoreVertex corners[3] = {at(1.5f, 1.5f), at(30.5f, 1.5f), at(16.0f, 30.0f)};
    for (int count = 0; count < 3; ++count)
        core.drawPolygon(count, corners);
    EXPECT_EQ(countRed(0), side * side);
    core.drawPolygon(3, corners);
    EXPECT_LT(countRed(0), side * side - 300);
}

// The corners lie on the line y = 2x + 3.5, which runs through the centres of pixels (5, 14),
// (6, 16), ... (9, 22); snapped, they make a sliver round those centres. As given, the polygon
// has no inside and turns neither way, so nothing is drawn, whichever way round it comes.
TEST_F(GridRulesTest, PolygonInALineAsGivenDrawsNothingWhereverItSnaps)
{
    additive();
    const CoreVertex inLine[3] = {at(4.283125f, 12.06625f), at(5.838125f, 15.17625f),
                                  at(9.749375f, 22.99875f)};
    const CoreVertex reversed[3] = {inLine[2], inLine[1], inLine[0]};
    core.drawPolygon(3, inLine);
    core.drawPolygon(3, reversed);
    EXPECT_EQ(countRed(0), side * side);
}

TEST_F(GridRulesTest, VertexBeyondTheGridsReachDrawsNothing)
{
    additive();
    const float beyond[] = {1e9f, -1e9f, 16400.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (float distant : beyond) {
        const CoreVertex triangle[3] = {at(0, 0), at(distant, 0), at(0, 32)};
        const CoreVertex flipped[3] = {at(0, 0), at(32, 0), at(0, distant)};
        // The whole polygon goes, not only the triangles that reach the vertex.
        const CoreVertex quad[4] = {at(0, 0), at(32, 0), at(32, 32), at(distant, 32)};
        core.drawPolygon(3, triangle);
        core.drawPolygon(3, flipped);
        core.drawPolygon(4, quad);
        core.drawLine(at(1, 1), at(distant, 2));
        core.drawPoint(at(distant, distant));
    }
    EXPECT_EQ(countRed(0), side * side);
}

// Edge values there run to some 2^38: far more than 32 bits hold.
TEST_F(GridRulesTest, TriangleReachingFarOutsideStillCoversTheBuffer)
{
    additive();
    const CoreVertex huge[3] = {at(-16000, -1), at(16000, -1), at(0.5f, 16000)};
    core.drawPolygon(3, huge);
    EXPECT_EQ(countRed(pixel(0, 0).r), side * side);
    EXPECT_GT(pixel(0, 0).r, 90);
}

TEST_F(GridRulesTest, LineEndsAndPointsSnapToTheGrid)
{
    additive();
    // 30.98 snaps to 31: the line reaches the pixel of column 31.
    core.drawLine(at(1.02f, 10.5f), at(30.98f, 10.5f));
    // 7.98 snaps to 8: the point lies in column 8.
    core.drawPoint(at(7.98f, 20.5f));
    EXPECT_EQ(pixel(0, 10).r, 0);
    EXPECT_GT(pixel(1, 10).r, 0);
    EXPECT_GT(pixel(31, 10).r, 0);
    EXPECT_GT(pixel(8, 20).r, 0);
    EXPECT_EQ(pixel(7, 20).r, 0);
}

// A line's pixel in each column holds the line's position at the column's centre: here it
// climbs half a pixel a column from the centre of pixel (0, 0).
TEST_F(GridRulesTest, ShallowLineTakesTheRowUnderEachColumnsCentre)
{
    additive();
    core.drawLine(at(0.5f, 0.5f), at(30.5f, 15.5f));
    for (int x = 0; x <= 30; ++x) {
        const int row = (x + 1) / 2;
        ASSERT_GT(pixel(x, row).r, 0) << x;
        ASSERT_EQ(pixel(x, row == 0 ? 1 : row - 1).r, 0) << x;
    }
    EXPECT_EQ(countRed(0), side * side - 31);
}
// Both ends on one grid point: one pixel, in the colour of the end given first.
TEST_F(GridRulesTest, LineWhoseEndsMeetDrawsOnePixelInItsFirstEndsColour)
{
    core.drawLine(at(5.5f, 6.5f, 200.0f), at(5.52f, 6.49f, 0.0f));
    EXPECT_TRUE(nearColour(pixel(5, 6), {200, 200, 200}));
    EXPECT_EQ(countRed(0), side * side - 1);
}
} // namespace
