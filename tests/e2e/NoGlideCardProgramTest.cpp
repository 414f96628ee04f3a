// The real saver through each Glide plug-in on a stand-in card that sees a processor it cannot
// run on: one without SSE2, and one whose system has not switched SSE on, where the card's probe
// instruction really faults. The card finds no card, the plug-in says so in its own words, and
// nothing faults: the Glide 3 plug-in goes on until the person ends the run, the Glide 2 plug-in
// ends the process with -1.
#include "OlderProcessors.h"
#include "PersonInput.h"
#include "ProgramRun.h"
#include "SettingsRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr const char* processorVariable = "MARVANE_GLIDE_PROCESSOR";
constexpr const char* saverWindowClass = "WindowsScreenSaverClass";
constexpr DWORD messageWaitMs = 20000;
constexpr DWORD stillRunningMs = 1000;
constexpr DWORD runEndMs = 20000;
constexpr DWORD pumpSliceMs = 100;

std::string saverRun()
{
    return "\"" + builtProgram("marvane.scr") + "\" /s";
}

// True once the program has shown a message and it has been answered, or false when none came
// within the time.
bool messageAnswered(RunningProgram& program)
{
    for (DWORD waited = 0; waited < messageWaitMs; waited += pumpSliceMs) {
        if (!program.messages().empty())
            return true;
        if (program.waitForEnd(pumpSliceMs))
            return !program.messages().empty();
    }
    return false;
}

class NoGlideCard : public testing::TestWithParam<OlderProcessor>
{
  protected:
    void SetUp() override
    {
        deleteSettingsTree();
        SetEnvironmentVariableA(processorVariable, GetParam().setting);
    }
    void TearDown() override
    {
        SetEnvironmentVariableA(processorVariable, nullptr);
        deleteSettingsTree();
    }
};
} // namespace

TEST_P(NoGlideCard, Glide3PluginSaysItCannotInitializeAndTheRunGoesOnUntilAClick)
{
    storeString("Rasterizer", "Full Screen Rasterizer DLL", "mv_gl3x_rast.dll");
    RunningProgram saver(saverRun());
    ASSERT_TRUE(saver.started());
    ASSERT_TRUE(messageAnswered(saver)) << "no message came";
    ASSERT_EQ(saver.messages().size(), 1u) << textsOf(saver.messages());
    EXPECT_EQ(saver.messages()[0].caption, "ERROR");
    EXPECT_EQ(saver.messages()[0].text, "Cannot initialize graphics...");
    ASSERT_FALSE(saver.waitForEnd(stillRunningMs)) << textsOf(saver.messages());
    HWND window = saver.waitForWindow(saverWindowClass);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(clickAt(middleOf(window)));
    const ProgramResult result = saver.finish(runEndMs);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.messages.size(), 1u) << textsOf(result.messages);
}

TEST_P(NoGlideCard, Glide2PluginSaysItCannotInitializeTheCardAndEndsTheRun)
{
    storeString("Rasterizer", "Full Screen Rasterizer DLL", "mv_gl2x_rast.dll");
    const ProgramResult result = runProgram(saverRun(), runEndMs);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0xFFFFFFFFu);
    ASSERT_EQ(result.messages.size(), 1u) << textsOf(result.messages);
    EXPECT_EQ(result.messages[0].caption, "Error");
    EXPECT_EQ(result.messages[0].text, "Could not initialize graphics card");
}

INSTANTIATE_TEST_SUITE_P(Processors, NoGlideCard, testing::ValuesIn(olderProcessors),
                         olderProcessorName);
