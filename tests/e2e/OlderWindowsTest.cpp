#include "CopiedFolder.h"
#include "DllOverride.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* saverFile = "marvane.scr";
constexpr const char* direct3DPlugin = "mv_d3d_rast.dll";
constexpr DWORD deviceFailureExitCode = 1;

class OlderWindows : public testing::Test
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        storeString("Rasterizer", "Full Screen Rasterizer DLL", direct3DPlugin);
    }
    void TearDown() override { deleteSettingsTree(); }
};
} // namespace

// Windows NT 4.0 has DirectX 3 only. The Direct3D plug-in still loads there, so the person
// learns what is missing instead of being told to re-install.
TEST_F(OlderWindows, TheDirect3DPluginOnDirectX3SaysThatDirectX7IsMissing)
{
    CopiedFolder folder("marvanent4");
    folder.copy(builtProgram(saverFile), saverFile);
    folder.copy(builtProgram(direct3DPlugin), direct3DPlugin);
    folder.copy(builtProgram("fake-dx3\\ddraw.dll"), "ddraw.dll");
    NativeDllOverride directX3(saverFile, "ddraw");
    ReportedWindowsVersion windowsNT4(saverFile, "nt40");

    ProgramResult run = runProgram(folder.commandLine(saverFile, "/s"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, deviceFailureExitCode);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].caption, "D3DX Error");
    EXPECT_EQ(run.messages[0].text, "DirectX 7 is not installed.");
}
