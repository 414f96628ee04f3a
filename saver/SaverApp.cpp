#include "SaverApp.h"

#include "ApplicationObject.h"
#include "RunningInstance.h"
#include "SettingsLauncher.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
constexpr const char* configureSwitch = "/c";
constexpr const char* configuratorSwitch = "/r";

// The number starts three characters after the '/', whatever separates it from the letter.
HWND windowNumberAfter(const char* command)
{
    if (std::strlen(command) < 3)
        return nullptr;
    int number = 0;
    if (std::sscanf(command + 3, "%d", &number) != 1)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
}

bool isConfiguratorSwitch(const char* command)
{
    return command[0] == '/' && std::tolower(static_cast<unsigned char>(command[1])) == 'r';
}
} // namespace

SaverApp::SaverApp(HINSTANCE instance, char* commandLine)
    : app(*ApplicationObject::current), command(commandLine), instance(instance)
{
    while (*command && *command != '/')
        ++command;
    char letter =
        *command ? static_cast<char>(std::tolower(static_cast<unsigned char>(command[1]))) : 0;
    switch (letter) {
    case 'a':
        app.passwordChangeMode = true;
        target = windowNumberAfter(command);
        break;
    case 'p':
    case 'l':
        app.previewMode = true;
        target = windowNumberAfter(command);
        break;
    case 'c':
        app.configureMode = true;
        break;
    default:
        break;
    }
    app.saverMode = !(app.passwordChangeMode || app.previewMode || app.configureMode);
}

void SaverApp::setRasterizerDll(const char* name)
{
    rasterizerLibrary = name;
}

void SaverApp::runSaver() {}

void SaverApp::runPreview() {}

void SaverApp::runSettingsPreview() {}

void SaverApp::changePassword()
{
    if (app.global->passwordProtectionScheme == 0) {
        app.passwordChangeMode = true;
        runSaver();
    }
}

void SaverApp::runConfigurator()
{
    launchSettingsProgram(configuratorSwitch);
}

int SaverApp::run()
{
    HWND other = nullptr;
    int reply = findRunningInstance(other);
    bool previewOrConfigure = app.previewMode || app.configureMode;
    if (!actOnRunningInstance(reactionTo(reply, previewOrConfigure), other))
        return exitCode;
    if (isConfiguratorSwitch(command))
        runConfigurator();
    else
        dispatchMode();
    return exitCode;
}

void SaverApp::dispatchMode()
{
    if (app.previewMode) {
        runPreview();
    } else if (app.configureMode) {
        target = launchSettingsProgram(configureSwitch);
        runSettingsPreview();
    } else if (app.passwordChangeMode) {
        changePassword();
    } else {
        runFullScreen();
    }
}

void SaverApp::runFullScreen()
{
    BOOL previous = FALSE;
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0);
    runSaver();
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0);
}
