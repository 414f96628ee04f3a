#include "SaverApp.h"

#include "ApplicationObject.h"
#include "ErrorBox.h"
#include "MessageLoop.h"
#include "PluginEntryPoints.h"
#include "PreviewWindow.h"
#include "RasterizerBase.h"
#include "RunningInstance.h"
#include "SaverWindow.h"
#include "SceneFactory.h"
#include "SceneHost.h"
#include "SettingsLauncher.h"
#include "WindowsVersion.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr const char* configureSwitch = "/c";
constexpr const char* configuratorSwitch = "/r";
constexpr const char* fatalErrorCaption = "Fatal Error";
constexpr const char* cannotCreateFormat =
    "Could not load rasterizer:(%s)\nRe-install or reconfigure Marvane\n";
constexpr const char* cannotFreeFormat =
    "Could not load rasterizer:(%s)\nRe-install or re-configure Marvane rasterizers\n";
constexpr int rasterizerMessageSize = 256;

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

SaverApp::~SaverApp()
{
    libraries.releaseAll();
}

void SaverApp::setRasterizerDll(const char* name)
{
    rasterizerLibrary = name;
}

RasterizerBase* SaverApp::getRasterizer()
{
    auto create = reinterpret_cast<GetRasterizerProc>(
        reinterpret_cast<void*>(libraries.procAddress(rasterizerLibrary, getRasterizerExport)));
    if (create)
        return create(&app);
    reportRasterizerFailure(cannotCreateFormat);
    return nullptr;
}

void SaverApp::freeRasterizer(RasterizerBase* rasterizer)
{
    auto destroy = reinterpret_cast<FreeRasterizerProc>(
        reinterpret_cast<void*>(libraries.procAddress(rasterizerLibrary, freeRasterizerExport)));
    if (destroy)
        destroy(rasterizer);
    else
        reportRasterizerFailure(cannotFreeFormat);
}

void SaverApp::reportRasterizerFailure(const char* format)
{
    char text[rasterizerMessageSize];
    std::snprintf(text, sizeof text, format, rasterizerLibrary);
    showErrorBox(GetActiveWindow(), text, fatalErrorCaption, MB_OK);
    exitCode = exitFatally;
}

void SaverApp::runSaver()
{
    setRasterizerDll(app.rasterizer->fullScreenRasterizerDll);
    RasterizerBase* rasterizer = getRasterizer();
    if (!rasterizer)
        return;
    rasterizer->applyDisplayModeName(app.display->mode);
    SceneHost* scene = createScene(rasterizer, command);
    std::unique_ptr<SaverWindow> window;
    if (scene) {
        window = std::make_unique<SaverWindow>(instance, scene);
        runWindow(*window);
    }
    // The display mode goes back even when no window could be made.
    rasterizer->restoreDisplayMode();
    window.reset();
    endRun(scene, rasterizer);
}

void SaverApp::runPreview()
{
    runPreviewWith(app.rasterizer->displayPropertiesRasterizerDll);
}

void SaverApp::runSettingsPreview()
{
    runPreviewWith(app.rasterizer->settingsRasterizerDll);
}

void SaverApp::runPreviewWith(const char* library)
{
    setRasterizerDll(library);
    RasterizerBase* rasterizer = getRasterizer();
    if (!rasterizer)
        return;
    SceneHost* scene = createScene(rasterizer, nullptr);
    if (scene) {
        PreviewWindow window(instance, target, scene);
        runWindow(window);
    }
    endRun(scene, rasterizer);
}

void SaverApp::runWindow(Window& window)
{
    if (!window.handle()) {
        exitCode = exitFatally;
        return;
    }
    runMessageLoop(window);
    // A run ended by a quit request alone still closes its window, so the scene stops before
    // its rasterizer goes; the window's own quit request has nothing left to end.
    if (IsWindow(window.handle())) {
        DestroyWindow(window.handle());
        MSG quit;
        PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
}

void SaverApp::endRun(SceneHost* scene, RasterizerBase* rasterizer)
{
    delete scene;
    freeRasterizer(rasterizer);
}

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
    HHOOK hook = isWindowsNT() ? hookKeyboard() : nullptr;
    runSaver();
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0);
    if (hook)
        UnhookWindowsHookEx(hook);
}

HHOOK SaverApp::hookKeyboard()
{
    // The plug-in's hook keeps Ctrl+Esc, Alt+Tab and Alt+Esc from switching away; without it
    // the run goes on unhooked.
    const char* library = app.rasterizer->fullScreenRasterizerDll;
    auto procedure = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(libraries.procAddress(library, keyboardHookExport)));
    return SetWindowsHookExA(WH_KEYBOARD_LL, procedure, libraries.moduleFor(library), 0);
}
