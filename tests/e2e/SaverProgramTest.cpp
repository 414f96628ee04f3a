/*
 * Checks how the real saver, marvane.scr, fails when it cannot run. The fixture points every
 * rasterizer setting at a plug-in that is not there. The parameterised test then starts the saver
 * once for each set of switches and expects one fatal message that names that plug-in, and exit
 * code 1. Two more tests check the configure switch with no settings program beside the saver, and
 * that a full-screen start stores no settings.
 */
#include "ApplicationObject.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {
constexpr const char* installationErrorCaption = "Fatal Error !!!!";
// Used both as the stored setting and inside the expected message, so the two must change
// together.
constexpr const char* missingPlugin = "mv_missing_rast.dll";
// A run that could not start (no plug-in, no window) ends with exit code 1.
constexpr DWORD cannotRunExitCode = 1;
constexpr const char* missingPluginText =
    "Could not load rasterizer:(mv_missing_rast.dll)\nRe-install or reconfigure Marvane\n";

// Quoting the path keeps a path with spaces as one argument. With no switches the command line
// ends in a bare space, which is the "" case below.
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
    void SetUp() override
    {
        // Deleted first, so nothing a previous run left behind changes what the saver reads.
        deleteSettingsTree();
        // All three values are set, so every mode finds the missing plug-in, whichever value it
        // reads.
        for (const char* value : {"Full Screen Rasterizer DLL", "Display Properties Rasterizer DLL",
                                  "Settings Rasterizer DLL"})
            storeString("Rasterizer", value, missingPlugin);
    }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

TEST_P(SaverProgram, WithoutItsPluginReportsItByNameAndEndsFatally)
{
    ProgramResult run = runProgram(saverWith(GetParam().switches));
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, cannotRunExitCode);
    // Exactly one message, so a second box shown before or after the fatal one fails the test.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].caption, "Fatal Error");
    EXPECT_EQ(run.messages[0].text, missingPluginText);
}

INSTANTIATE_TEST_SUITE_P(Switches, SaverProgram,
                         testing::Values(SwitchCase{"/s"}, SwitchCase{"/p 123"},
                                         SwitchCase{"/a 77"}, SwitchCase{"/x"}, SwitchCase{""}));

TEST_F(SaverProgram, ConfigureWithoutTheSettingsProgramReportsTheInstallationError)
{
    // A copy of the saver in a folder of its own, started there: the system looks for the
    // settings program beside the saver and in the working folder, and finds it in neither.
    char temp[MAX_PATH] = {};
    // The temporary path ends in a backslash, so the folder name can be appended directly.
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "marvane-alone\\";
    std::string saver = folder + "marvane.scr";
    // A folder left by an earlier run is reused; CopyFileA with FALSE overwrites the old copy.
    CreateDirectoryA(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(builtProgram("marvane.scr").c_str(), saver.c_str(), FALSE));
    ProgramResult run = runProgram("\"" + saver + "\" /c", 20000, folder.c_str());
    // Removed before the assertions, so a failed check does not leave the copy behind.
    DeleteFileA(saver.c_str());
    RemoveDirectoryA(folder.c_str());
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages[0].caption, installationErrorCaption);
    EXPECT_EQ(run.messages[0].text,
              "Installation error detected while trying to run the Marvane Control Panel external "
              "program (MarvaneCP.exe).\r\nPlease reinstall.");
}

TEST_F(SaverProgram, StartingDoesNotWriteAnySettings)
{
    runProgram(saverWith("/s"));
    DWORD crc = 0;
    // A stored CRC for the Global group would mean the saver wrote settings. The run's result is
    // not examined.
    EXPECT_FALSE(readStoredDword("Global", "CRC", crc));
}
