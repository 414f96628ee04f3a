#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A message box a program showed, as the person in front of it would read it.
struct ShownMessage
{
    std::string caption;
    std::string text;
};

struct ProgramResult
{
    bool started = false;
    bool finished = false; // false: still running at the time-out, and was killed
    DWORD exitCode = 0;
    std::vector<ShownMessage> messages;
};

// Path of a program built beside the test programs.
std::string builtProgram(const char* fileName);

// Runs a program to its end, answering each message box it shows with OK.
ProgramResult runProgram(const std::string& commandLine, DWORD timeoutMs = 20000);
