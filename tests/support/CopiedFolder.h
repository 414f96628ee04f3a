#pragma once
#include <string>
#include <vector>

// A folder of its own under the temporary folder, holding copies of built files: a program
// started there finds beside it what the case puts there and nothing else. Removed with
// everything copied when the object goes.
class CopiedFolder
{
  public:
    explicit CopiedFolder(const char* name);
    ~CopiedFolder();
    CopiedFolder(const CopiedFolder&) = delete;
    CopiedFolder& operator=(const CopiedFolder&) = delete;

    // Copies the built file at `builtPath` (as builtProgram gives it) in as `name`.
    void copy(const std::string& builtPath, const char* name);
    // The command line that starts the copied program `name` with the switches.
    std::string commandLine(const char* name, const std::string& switches) const;

  private:
    std::string folder;
    std::vector<std::string> copied;
};
