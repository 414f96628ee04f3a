/*
 * Feeds command lines to the `SaverApp` constructor and checks which mode flag it sets on
 * `ApplicationObject::current` and which target window it reads. The table shows the rules: the
 * switch is taken from the first '/', its letter is case-insensitive, and a number may follow
 * after a space or a colon. A missing or non-numeric number gives 0, /c ignores any number, and an
 * unknown switch or one without a slash leaves saver mode. Only the first switch counts, so "/s /p
 * 1234" is saver. `modeOf` also asserts that exactly one flag is set.
 */
#include "ApplicationObject.h"
#include "SaverApp.h"

#include <gtest/gtest.h>

#include <string>

namespace {
enum class Mode
{
    saver,
    preview,
    configure,
    passwordChange
};

struct CommandLineCase
{
    std::string line;
    Mode mode;
    INT_PTR target;
};

class CommandLine : public testing::TestWithParam<CommandLineCase>
{
  protected:
    // `SaverApp` writes its mode into the current application object, so it has to point at `app`
    // before the constructor runs and is cleared afterwards.
    void SetUp() override { ApplicationObject::current = &app; }
    void TearDown() override { ApplicationObject::current = nullptr; }
    ApplicationObject app;
};

Mode modeOf(const ApplicationObject& app)
{
    // Bools summed: exactly one of the four may be set.
    int flags = app.previewMode + app.configureMode + app.passwordChangeMode + app.saverMode;
    EXPECT_EQ(flags, 1) << "exactly one mode flag is set";
    if (app.previewMode)
        return Mode::preview;
    if (app.configureMode)
        return Mode::configure;
    if (app.passwordChangeMode)
        return Mode::passwordChange;
    return Mode::saver;
}
} // namespace

TEST_P(CommandLine, SetsTheModeAndTargetWindow)
{
    const CommandLineCase& c = GetParam();
    // A copy, because `SaverApp` takes a mutable `char*`.
    std::string line = c.line;
    SaverApp saver(GetModuleHandleA(nullptr), line.data());
    EXPECT_EQ(modeOf(app), c.mode);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(saver.targetWindow()), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CommandLine,
    testing::Values(
        CommandLineCase{"/p 1234", Mode::preview, 1234},
        CommandLineCase{"/P:1234", Mode::preview, 1234},
        CommandLineCase{"/l 1234", Mode::preview, 1234},
        CommandLineCase{"/L 99", Mode::preview, 99}, CommandLineCase{"/c", Mode::configure, 0},
        CommandLineCase{"/c:1234", Mode::configure, 0}, CommandLineCase{"/C", Mode::configure, 0},
        CommandLineCase{"/a 77", Mode::passwordChange, 77},
        CommandLineCase{"/A:77", Mode::passwordChange, 77}, CommandLineCase{"/s", Mode::saver, 0},
        CommandLineCase{"/S", Mode::saver, 0}, CommandLineCase{"", Mode::saver, 0},
        CommandLineCase{"/x", Mode::saver, 0}, CommandLineCase{"/", Mode::saver, 0},
        CommandLineCase{"-p 1234", Mode::saver, 0},
        CommandLineCase{"foo /p 1234", Mode::preview, 1234},
        CommandLineCase{"/s /p 1234", Mode::saver, 0}, CommandLineCase{"/p abc", Mode::preview, 0},
        CommandLineCase{"/p", Mode::preview, 0}, CommandLineCase{"/p ", Mode::preview, 0},
        CommandLineCase{"/a", Mode::passwordChange, 0}, CommandLineCase{"/s0", Mode::saver, 0},
        CommandLineCase{"/s1", Mode::saver, 0}, CommandLineCase{"/s 1", Mode::saver, 0},
        CommandLineCase{"/r", Mode::saver, 0}));

TEST_F(CommandLine, AVeryLongLineIsReadWithoutHarm)
{
    // The number ends at the first non-digit, so the long tail still gives 4321.
    std::string line = "/p 4321" + std::string(100000, 'x');
    SaverApp saver(GetModuleHandleA(nullptr), line.data());
    EXPECT_TRUE(app.previewMode);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(saver.targetWindow()), 4321);
}

TEST_F(CommandLine, CommandPointsAtTheFirstSlash)
{
    std::string line = "foo /s1 /p 3";
    SaverApp saver(GetModuleHandleA(nullptr), line.data());
    // The command keeps everything from the first slash on, including later switches.
    EXPECT_STREQ(saver.commandText(), "/s1 /p 3");
}

TEST_F(CommandLine, NoSlashLeavesTheCommandEmpty)
{
    std::string line = "no switch";
    SaverApp saver(GetModuleHandleA(nullptr), line.data());
    EXPECT_STREQ(saver.commandText(), "");
}
