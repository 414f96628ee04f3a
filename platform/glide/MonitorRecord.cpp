/*
 * Appends a line to a file each time the card's hold on the monitor changes; calls that repeat the
 * current value write nothing.
 */
#include "MonitorRecord.h"

#include <windows.h>

#include <cstring>

namespace {
constexpr const char* recordVariable = "MARVANE_GLIDE_MONITOR";

// Written straight through the system, from whatever state a failing program is in.
void appendLine(const char* line)
{
    char path[MAX_PATH] = {};
    // With no variable set, nothing is recorded. The file is opened, appended to and closed for
    // each line, so nothing waits in a buffer.
    if (!GetEnvironmentVariableA(recordVariable, path, sizeof path))
        return;
    HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    CloseHandle(file);
}
} // namespace

void MonitorRecord::update(bool holds)
{
    if (holds == holding)
        return;
    holding = holds;
    appendLine(holds ? "held\n" : "free\n");
}
