/*
 * Checks the line editor and listener chain behind dispatchCharacter. Each character goes to the
 * listeners newest first until one takes it, and a destroyed listener leaves the chain. Printable
 * characters extend the line and backspace removes its last character. Other control characters
 * leave it as it is, and Enter or a 32nd character empties it. Enter offers the finished line
 * through onLine; the other characters, backspace included, go through onKey. A listener made
 * after typing reads an empty line.
 */
#include "TextInputListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class RecordingListener : public TextInputListener
{
  public:
    // takes is what both callbacks return; true claims the character and ends the dispatch.
    explicit RecordingListener(bool takes = false) : takes(takes) {}

    bool onKey(int character) override
    {
        keys.push_back(character);
        return takes;
    }
    bool onLine(const char* line) override
    {
        lines.push_back(line);
        return takes;
    }

    bool takes;
    std::vector<int> keys;
    std::vector<std::string> lines;
};

void type(const std::string& characters)
{
    // The cast through unsigned char keeps bytes above 127 from reaching dispatchCharacter as
    // negative ints.
    for (char c : characters)
        dispatchCharacter(static_cast<unsigned char>(c));
}

struct LineCase
{
    const char* name;
    std::string typed;
    std::string line;
};

const LineCase lineCases[] = {
    {"letters", "abc", "abc"},
    {"backspace removes the last", "abc\b", "ab"},
    {"backspace on an empty line", "\b\b", ""},
    {"control characters change nothing",
     "a\x01\x1b"
     "b",
     "ab"},
    {"enter empties the line", "abc\r", ""},
    {"32 characters empty the line", std::string(32, 'x'), ""},
    {"the 33rd starts a new line", std::string(32, 'x') + "y", "y"},
};
} // namespace

TEST(TextInputListener, EditsTheSharedLine)
{
    for (const LineCase& c : lineCases) {
        RecordingListener listener;
        type(c.typed);
        EXPECT_STREQ(listener.lineText(), c.line.c_str()) << c.name;
    }
}

TEST(TextInputListener, EnterOffersTheFinishedLineAndOtherCharactersAsKeys)
{
    RecordingListener listener;
    type("ab\b\r");
    EXPECT_EQ(listener.keys, (std::vector<int>{'a', 'b', '\b'}));
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"a"}));
}

TEST(TextInputListener, NewestListenerIsAskedFirstAndATakenCharacterGoesNoFurther)
{
    RecordingListener oldest;
    RecordingListener taking(true);
    RecordingListener newest;
    // The newest listener declines, the middle one takes it, and the oldest never sees it.
    EXPECT_TRUE(dispatchCharacter('k'));
    EXPECT_EQ(newest.keys.size(), 1u);
    EXPECT_EQ(taking.keys.size(), 1u);
    EXPECT_TRUE(oldest.keys.empty());
}

TEST(TextInputListener, DestroyedListenerLeavesTheList)
{
    RecordingListener oldest;
    auto middle = std::make_unique<RecordingListener>(true);
    RecordingListener newest;
    // The taking listener is gone, so 'k' reaches the oldest and no one takes it.
    middle.reset();
    EXPECT_FALSE(dispatchCharacter('k'));
    EXPECT_EQ(oldest.keys, (std::vector<int>{'k'}));
}

TEST(TextInputListener, NobodyTakesACharacterWithoutListeners)
{
    EXPECT_FALSE(dispatchCharacter('x'));
}

TEST(TextInputListener, NewListenerStartsWithAnEmptyLine)
{
    RecordingListener first;
    type("abc");
    RecordingListener second;
    EXPECT_STREQ(second.lineText(), "");
}
