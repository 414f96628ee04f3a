#include "ProgramRun.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr const char* installationErrorCaption = "Fatal Error !!!!";

std::string saverWith(const std::string& switches)
{
    return "\"" + builtProgram("marvane.scr") + "\" " + switches;
}

struct SwitchCase
{
    const char* switches;
};

class SaverProgram : public testing::TestWithParam<SwitchCase>
{
  protected:
    void SetUp() override { deleteSettingsTree(); }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

TEST_P(SaverProgram, EndsCleanlyWithoutAnyMessage)
{
    ProgramResult run = runProgram(saverWith(GetParam().switches));
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(Switches, SaverProgram,
                         testing::Values(SwitchCase{"/s"}, SwitchCase{"/p 123"},
                                         SwitchCase{"/a 77"}, SwitchCase{"/x"}, SwitchCase{""}));

TEST_F(SaverProgram, ConfigureWithoutTheSettingsProgramReportsTheInstallationError)
{
    ProgramResult run = runProgram(saverWith("/c"));
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].caption, installationErrorCaption);
    EXPECT_EQ(run.messages[0].text,
              "Installation error detected while trying to run the Marvane Control Panel external "
              "program (MarvaneCP.exe).\r\nPlease reinstall.");
}

TEST_F(SaverProgram, StartingDoesNotWriteAnySettings)
{
    runProgram(saverWith("/s"));
    DWORD crc = 0;
    EXPECT_FALSE(readStoredDword("Global", "CRC", crc));
}
