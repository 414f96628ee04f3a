#pragma once
#include "ProgramRun.h"

#include <string>
#include <vector>

// A file that a program under test (a fake, a plug-in, the stand-in card) appends lines to, at
// the path the environment variable `variable` names; the programs the test starts inherit it.
// Empty at the start and gone at the end of the test.
class ProgramLog
{
  public:
    ProgramLog(const char* variable, const char* fileName);
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& line) const;
    // Serves the program until the line is logged; false when it ends or the time is up first.
    bool waitForLine(RunningProgram& program, const std::string& line,
                     DWORD timeoutMs = 15000) const;
    // The lines in one, for a failure's report.
    std::string joined() const;

  private:
    std::string variable;
    std::string path;
};
