/*
 * Runs report_platform.exe under each named Windows version and checks its exit code: 0 for win95
 * and win98, 1 for the NT line.
 */
#include "ProgramRun.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

namespace {
struct VersionCase
{
    const char* version;
    DWORD expectedNT;
};

class WindowsVersion : public testing::TestWithParam<VersionCase>
{
};
} // namespace

TEST_P(WindowsVersion, ReportedVersionDecidesTheNTLine)
{
    ReportedWindowsVersion reported("report_platform.exe", GetParam().version);
    ProgramResult run = runProgram("\"" + builtProgram("report_platform.exe") + "\"");
    // Asserted, not expected: a run that never finished has no exit code worth comparing.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, GetParam().expectedNT);
}

INSTANTIATE_TEST_SUITE_P(Versions, WindowsVersion,
                         testing::Values(VersionCase{"win95", 0}, VersionCase{"win98", 0},
                                         VersionCase{"nt40", 1}, VersionCase{"winxp", 1},
                                         VersionCase{"win7", 1}));
