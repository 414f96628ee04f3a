/*
 * Checks which command lines make CommandLineSwitch open the configurator rather than the settings
 * form.
 */
#include "CommandLineSwitch.h"

#include <gtest/gtest.h>

namespace {
struct SwitchCase
{
    const char* commandLine;
    bool configurator;
};

// Only the first switch counts, and only the letter right after its slash. Leading plain words are
// skipped, so "word /Rest" opens it, while "/c /r", "/c:1234 /r" and "/ r" do not.
constexpr SwitchCase switchCases[] = {
    {"/c", false},  {"", false},          {"settings", false}, {"/r", true},          {"/R", true},
    {"/run", true}, {"word /r", true},    {"/c /r", false},    {"/x", false},         {"/", false},
    {"r", false},   {"word /Rest", true}, {"/ r", false},      {"/c:1234 /r", false},
};
} // namespace

TEST(CommandLineSwitchTest, OnlyTheLetterOfTheFirstSwitchChoosesTheConfigurator)
{
    for (const SwitchCase& c : switchCases)
        EXPECT_EQ(CommandLineSwitch(c.commandLine).opensConfigurator(), c.configurator)
            << "command line \"" << c.commandLine << "\"";
}

TEST(CommandLineSwitchTest, NoCommandLineAtAllOpensTheSettingsForm)
{
    EXPECT_FALSE(CommandLineSwitch(nullptr).opensConfigurator());
}
