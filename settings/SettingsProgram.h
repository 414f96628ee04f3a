#pragma once
#include <windows.h>

class Application;
class TConfiguratorForm;
class TSettingsForm;

// The form of the run, once it is created; at most one of the two is set.
extern TSettingsForm* _SettingsForm;
extern TConfiguratorForm* _ConfiguratorForm;

constexpr const char* applicationTitle = "Marvane/Quasmir Screensavers";

// Creates the form the command line asks for as the application's main form.
void createMainForm(Application& application, const char* commandLine);
// The whole run: the form the command line asks for until it is closed. Returns 0.
int runSettingsProgram(HINSTANCE instance, const char* commandLine);
// Frees the forms of a run and clears the program-wide state, for the next run or test.
void resetSettingsProgram();
