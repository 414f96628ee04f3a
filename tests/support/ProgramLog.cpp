/*
 * Manages a temporary log file that child programs find through an environment variable. The
 * constructor clears the file and sets the variable; the destructor unsets the variable and
 * deletes the file. Readers reparse the whole file on every call.
 */
#include "ProgramLog.h"

#include <algorithm>
#include <fstream>

namespace {
constexpr DWORD sliceMs = 50;
} // namespace

ProgramLog::ProgramLog(const char* variable, const char* fileName) : variable(variable)
{
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    path = std::string(folder) + fileName;
    // Deleted first, so lines left from an earlier run cannot satisfy a search.
    DeleteFileA(path.c_str());
    SetEnvironmentVariableA(variable, path.c_str());
}

ProgramLog::~ProgramLog()
{
    SetEnvironmentVariableA(variable.c_str(), nullptr);
    DeleteFileA(path.c_str());
}

std::vector<std::string> ProgramLog::lines() const
{
    std::vector<std::string> read;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        read.push_back(line);
    return read;
}

bool ProgramLog::contains(const std::string& line) const
{
    std::vector<std::string> read = lines();
    return std::find(read.begin(), read.end(), line) != read.end();
}

bool ProgramLog::waitForLine(RunningProgram& program, const std::string& line,
                             DWORD timeoutMs) const
{
    for (DWORD waited = 0; waited < timeoutMs; waited += sliceMs) {
        if (contains(line))
            return true;
        // If the program ended during the slice, one last read catches a line it wrote just before
        // it exited.
        if (program.waitForEnd(sliceMs))
            return contains(line);
    }
    return contains(line);
}

std::string ProgramLog::joined() const
{
    std::string text;
    for (const std::string& line : lines())
        text += line + "; ";
    return text;
}
