// The parts of the polygons queued in a frame share one list per kind: each polygon reads back
// exactly its own, and a cleared frame starts the lists again, so they stay as large as the
// largest frame.
#include "PolygonParts.h"

#include <gtest/gtest.h>

namespace {
// A polygon of `corners` corners whose every part carries `tag`: edges in their first row,
// fan lines in their first row past the line, planes in their red base.
PolygonSetup taggedPolygon(int corners, int tag)
{
    PolygonSetup p = {};
    p.edgeCount = corners;
    p.fanLineCount = corners - 3;
    for (int i = 0; i < corners; ++i)
        p.edges[i].firstRow = tag;
    for (int i = 0; i < p.fanLineCount; ++i)
        p.fanLines[i].firstPastRow = tag;
    for (int i = 0; i <= p.fanLineCount; ++i)
        p.planes[i].colour.base[0] = static_cast<float>(tag + i);
    return p;
}

testing::AssertionResult readsItsOwnParts(const PolygonShape& s, int corners, int tag)
{
    if (s.edgeCount != corners || s.fanLineCount != corners - 3)
        return testing::AssertionFailure() << "counts " << s.edgeCount << ", " << s.fanLineCount;
    for (int i = 0; i < s.edgeCount; ++i)
        if (s.edges[i].firstRow != tag)
            return testing::AssertionFailure() << "edge " << i << " of " << s.edges[i].firstRow;
    for (int i = 0; i < s.fanLineCount; ++i)
        if (s.fanLines[i].firstPastRow != tag)
            return testing::AssertionFailure()
                   << "fan line " << i << " of " << s.fanLines[i].firstPastRow;
    for (int i = 0; i <= s.fanLineCount; ++i)
        if (s.planes[i].colour.base[0] != static_cast<float>(tag + i))
            return testing::AssertionFailure()
                   << "plane " << i << " reads " << s.planes[i].colour.base[0];
    return testing::AssertionSuccess();
}

TEST(PolygonPartsTest, EachQueuedPolygonReadsExactlyItsOwnParts)
{
    const int corners[] = {5, 8, 4, 6};
    PolygonParts parts;
    PolygonRecord records[4];
    for (int k = 0; k < 4; ++k)
        records[k] = parts.add(taggedPolygon(corners[k], 100 * (k + 1)));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(readsItsOwnParts(parts.shape(records[k]), corners[k], 100 * (k + 1)))
            << "polygon " << k;
}

TEST(PolygonPartsTest, AClearedFrameStartsEveryListAgain)
{
    PolygonParts parts;
    parts.add(taggedPolygon(7, 100));
    parts.add(taggedPolygon(5, 200));
    parts.clear();
    const PolygonRecord r = parts.add(taggedPolygon(6, 300));
    EXPECT_EQ(r.firstEdge, 0u);
    EXPECT_EQ(r.firstFanLine, 0u);
    EXPECT_EQ(r.firstPlane, 0u);
    EXPECT_TRUE(readsItsOwnParts(parts.shape(r), 6, 300));
}
} // namespace
