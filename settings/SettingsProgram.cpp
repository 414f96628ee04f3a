/*
 * Picks the configurator or the settings form from the command line and keeps it in a global
 * pointer. It runs the application on that form, shows any FormError in a message box, then frees
 * the forms and clears the chosen device name.
 */
#include "SettingsProgram.h"

#include "Application.h"
#include "CommandLineSwitch.h"
#include "FormError.h"
#include "FormsLibrary.h"
#include "TConfiguratorForm.h"
#include "TSettingsForm.h"

#include <memory>

TSettingsForm* _SettingsForm = nullptr;
TConfiguratorForm* _ConfiguratorForm = nullptr;

namespace {
Form& mainFormOfRun()
{
    // The configurator wins when set; otherwise _SettingsForm must already have been created.
    if (_ConfiguratorForm)
        return *_ConfiguratorForm;
    return *_SettingsForm;
}
} // namespace

void createMainForm(Application& application, const char* commandLine)
{
    CommandLineSwitch programSwitch(commandLine);
    if (programSwitch.opensConfigurator())
        _ConfiguratorForm = new TConfiguratorForm(application.handle());
    else
        _SettingsForm = new TSettingsForm(application.handle());
    application.setIcon(mainFormOfRun().icon());
}

int runSettingsProgram(HINSTANCE instance, const char* commandLine)
{
    try {
        initialiseForms(instance);
        Application application;
        application.setTitle(applicationTitle);
        createMainForm(application, commandLine);
        application.run(mainFormOfRun());
    } catch (const FormError& error) {
        MessageBoxA(nullptr, error.what(), applicationTitle, MB_OK | MB_ICONERROR);
    }
    // This runs after a caught error too, so a failed run leaves no form or device name behind.
    resetSettingsProgram();
    return 0;
}

void resetSettingsProgram()
{
    delete _SettingsForm;
    _SettingsForm = nullptr;
    delete _ConfiguratorForm;
    _ConfiguratorForm = nullptr;
    chosenDeviceName[0] = '\0';
}
