/*
 * Hands the instance and command line to the settings program's runner.
 */
#include "SettingsProgram.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return runSettingsProgram(instance, commandLine);
}
