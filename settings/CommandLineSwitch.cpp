/*
 * Finds the first '/' in a command line and checks whether the letter after it is r.
 */
#include "CommandLineSwitch.h"

CommandLineSwitch::CommandLineSwitch(const char* commandLine) : position(commandLine)
{
    while (position && *position && *position != '/')
        ++position;
}

bool CommandLineSwitch::opensConfigurator() const
{
    return position && *position == '/' && (position[1] == 'r' || position[1] == 'R');
}
