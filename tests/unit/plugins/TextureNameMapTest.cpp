/*
 * Checks that TextureNameMap gives each non-negative id one name from the generator it is built
 * with, and finds that same name on later uses. nextName counts up from 1, so a test can read both
 * the names returned and how often the generator ran. A negative id, or a new id once the map is
 * full, gets noName without a call to the generator.
 */
#include "TextureNameMap.h"

#include <gtest/gtest.h>

namespace {
// Names as a GL context hands them out: 1, 2, 3, ...
unsigned generatedCount = 0;

unsigned nextName()
{
    return ++generatedCount;
}

class TextureNameMapTest : public testing::Test
{
  protected:
    // The counter lives outside the fixture, so without this reset a test would see names
    // continuing from the test before it.
    void SetUp() override { generatedCount = 0; }
    TextureNameMap map{nextName};
};
} // namespace

TEST_F(TextureNameMapTest, FirstUseOfAnIdGeneratesAName)
{
    EXPECT_EQ(map.nameFor(313), 1u);
    EXPECT_EQ(map.nameFor(104), 2u);
    EXPECT_EQ(generatedCount, 2u);
}

TEST_F(TextureNameMapTest, LaterUsesOfAnIdFindTheSameName)
{
    map.nameFor(313);
    map.nameFor(104);
    EXPECT_EQ(map.nameFor(313), 1u);
    EXPECT_EQ(map.nameFor(104), 2u);
    EXPECT_EQ(generatedCount, 2u);
}

TEST_F(TextureNameMapTest, AFullMapGivesNoNameInsteadOfAGeneratedOne)
{
    // Ids 5000 onward take every slot and get names 1 through capacity, so id 5006 holds name 7.
    for (int id = 0; id < TextureNameMap::capacity; ++id)
        map.nameFor(id + 5000);
    // Id 7 would alias the name generated for id 5006.
    EXPECT_EQ(map.nameFor(7), TextureNameMap::noName);
    EXPECT_EQ(generatedCount, static_cast<unsigned>(TextureNameMap::capacity));
    // Once the map is full, an id already in it is still found.
    EXPECT_EQ(map.nameFor(5006), 7u);
}

TEST_F(TextureNameMapTest, NegativeIdsGetNoName)
{
    EXPECT_EQ(map.nameFor(-1), TextureNameMap::noName);
    EXPECT_EQ(generatedCount, 0u);
}

TEST_F(TextureNameMapTest, IdZeroKeepsItsNameLikeAnyOtherId)
{
    EXPECT_EQ(map.nameFor(0), 1u);
    EXPECT_EQ(map.nameFor(5), 2u);
    EXPECT_EQ(map.nameFor(0), 1u);
    EXPECT_EQ(map.nameFor(6), 3u);
}
