#pragma once
#include "ProgramLog.h"
#include "ProgramRun.h"

#include <string>

// The Winamp player as a test sets it up: the fake player program (fake_winamp.exe, which logs
// the messages it gets), and the uninstall entry through which the saver starts the installed
// player. No player is installed and none runs when a test starts and after it ends, so a test
// never sees a player or an entry that an earlier one left.
class WinampSetup
{
  public:
    WinampSetup();
    ~WinampSetup();
    WinampSetup(const WinampSetup&) = delete;
    WinampSetup& operator=(const WinampSetup&) = delete;

    // The command line that starts the fake player with these arguments (its version in
    // hexadecimal, or "silent").
    static std::string fakeCommand(const std::string& arguments = "");
    // The uninstall entry's command: the saver starts what it names up to the first '/'.
    static void install(const std::string& uninstallCommand);
    // Whether the player still runs and takes messages after everything the saver sent or posted
    // to it: a message the test posts now reaches the player's log after those.
    static bool playsOn(RunningProgram& player, const ProgramLog& log);
    // What playsOn has the player log.
    static constexpr const char* playsOnLine = "user 0 1000";

  private:
    static void clear();
};
