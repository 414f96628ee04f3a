#include "CopiedFolder.h"
#include "DllOverride.h"
#include "PersonInput.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"
#include "WineVersion.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* saverFile = "marvane.scr";
constexpr const char* settingsProgram = "MarvaneCP.exe";
constexpr const char* direct3DPlugin = "mv_d3d_rast.dll";
constexpr DWORD deviceFailureExitCode = 1;
constexpr DWORD endTimeoutMs = 10000;

// A DirectDraw older than DirectX 7, on the system that came with it.
struct OlderDirectDraw
{
    const char* name;
    const char* directDraw; // the stand-in ddraw.dll, as built
    const char* version;
};

const OlderDirectDraw olderDirectDraws[] = {
    // Neither DirectDraw 7 entry point.
    {"DirectX 3 of Windows NT 4.0", "fake-dx3\\ddraw.dll", "nt40"},
    // The drivers are listed, but none opens as DirectDraw 7.
    {"DirectX 6 of Windows 98", "fake-dx6\\ddraw.dll", "win98"},
};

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

// The Direct3D plug-in still loads before DirectX 7, so the person learns what is missing
// instead of being told to re-install or that there is no device.
TEST_F(OlderWindows, TheDirect3DPluginBeforeDirectX7SaysThatDirectX7IsMissing)
{
    for (const OlderDirectDraw& c : olderDirectDraws) {
        SCOPED_TRACE(c.name);
        CopiedFolder folder("marvane-olderdx");
        folder.copy(builtProgram(saverFile), saverFile);
        folder.copy(builtProgram(direct3DPlugin), direct3DPlugin);
        folder.copy(builtProgram(c.directDraw), "ddraw.dll");
        NativeDllOverride olderDirectX(saverFile, "ddraw");
        ReportedWindowsVersion olderWindows(saverFile, c.version);

        ProgramResult run = runProgram(folder.commandLine(saverFile, "/s"));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, deviceFailureExitCode);
        ASSERT_EQ(run.messages.size(), 1u) << textsOf(run.messages);
        EXPECT_EQ(run.messages[0].caption, "D3DX Error");
        EXPECT_EQ(run.messages[0].text, "DirectX 7 is not installed.");
    }
}

// From Windows 2000 on the configurator lists the Direct3D devices through the plug-in. On a
// DirectDraw that has no DirectDraw 7 the list stays empty without a word, and the device
// chosen before is kept.
TEST_F(OlderWindows, TheConfiguratorOnDirectX6ListsNoDeviceSaysNothingAndKeepsTheChosenOne)
{
    const char* chosenDevice =
        "Primary Display Driver \\ Hardware acceleration through Direct3D HAL";
    storeString("Rasterizer", "DirectX7 Driver", chosenDevice);
    CopiedFolder folder("marvanecp-dx6");
    folder.copy(builtProgram(settingsProgram), settingsProgram);
    folder.copy(builtProgram(direct3DPlugin), direct3DPlugin);
    folder.copy(builtProgram("fake-dx6\\ddraw.dll"), "ddraw.dll");
    NativeDllOverride directX6(settingsProgram, "ddraw");
    ReportedWindowsVersion windows2000(settingsProgram, "win2k");

    RunningProgram program(folder.commandLine(settingsProgram, "/r"));
    HWND form = program.waitForWindow("TConfiguratorForm");
    ASSERT_NE(form, nullptr) << textsOf(program.finish(endTimeoutMs).messages);
    HWND box = FindWindowExA(form, nullptr, "TGroupBox", "Direct3D Device selection");
    HWND list = FindWindowExA(box, nullptr, "TComboBox", nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 0);
    closeWithAltF4(form);
    ProgramResult result = program.finish(endTimeoutMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(textsOf(result.messages), "");
    std::string stored;
    EXPECT_TRUE(readStoredString("Rasterizer", "DirectX7 Driver", stored));
    EXPECT_EQ(stored, chosenDevice);
}
