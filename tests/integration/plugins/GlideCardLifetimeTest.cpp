// The stand-in card's worker threads live while a window is open: a program that ends with the
// card still open, or unloads the plug-in first, still ends at once.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr DWORD endedCode = 7;
constexpr DWORD promptMs = 10000;

TEST(GlideCardLifetimeTest, ProgramEndingWithTheCardOpenEnds)
{
    for (const char* how : {"", " unload"}) {
        const ProgramResult result =
            runProgram("\"" + builtProgram("glide_left_open.exe") + "\"" + how, promptMs);
        ASSERT_TRUE(result.finished) << how;
        EXPECT_EQ(result.exitCode, endedCode) << how;
    }
}
} // namespace
