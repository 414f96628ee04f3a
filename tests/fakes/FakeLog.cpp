/*
 * Appends one line per call to the file named by MARVANE_FAKE_LOG, opening and closing it each
 * time so the line is flushed before returning.
 */
#include "FakeLog.h"

#include <windows.h>

#include <cstdio>

namespace {
constexpr const char* logVariable = "MARVANE_FAKE_LOG";
} // namespace

void appendFakeLog(const char* line)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA(logVariable, path, sizeof path))
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}
