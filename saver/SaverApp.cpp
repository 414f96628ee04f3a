#include "SaverApp.h"

#include "ApplicationObject.h"
#include "DesktopGiveBack.h"
#include "ErrorBox.h"
#include "FatalFault.h"
#include "MessageLoop.h"
#include "PluginEntryPoints.h"
#include "PreviewWindow.h"
#include "RasterizerBase.h"
#include "RunningInstance.h"
#include "SaverWindow.h"
#include "SceneFactory.h"
#include "SceneHost.h"
#include "SettingsLauncher.h"
#include "SystemPassword.h"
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

// Frees the rasterizer through the plug-in that made it, whichever way the run ends.
struct FreeThroughPlugin
{
    SaverApp* saver;
    void operator()(RasterizerBase* rasterizer) const { saver->freeRasterizer(rasterizer); }
};
using PluginRasterizer = std::unique_ptr<RasterizerBase, FreeThroughPlugin>;

// The desktop's display mode comes back whichever way the full-screen run ends, at the latest
// once the run is over.
class DisplayModeRestore
{
  public:
    explicit DisplayModeRestore(RasterizerBase& rasterizer) : rasterizer(rasterizer)
    {
        runChanges.displayModeChanged = TRUE;
    }
    ~DisplayModeRestore() { giveBackDisplayMode(rasterizer); }
    DisplayModeRestore(const DisplayModeRestore&) = delete;
    DisplayModeRestore& operator=(const DisplayModeRestore&) = delete;

  private:
    RasterizerBase& rasterizer;
};

// Windows is told that a screen saver runs, and the keyboard hook is kept, for exactly the
// length of the full-screen run, whichever way it ends.
class ScreenSaverRunning
{
  public:
    ScreenSaverRunning()
    {
        runChanges.screenSaverRunning = TRUE;
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &scratch, 0);
    }
    ~ScreenSaverRunning() { giveBackScreenSaverRunning(); }
    ScreenSaverRunning(const ScreenSaverRunning&) = delete;
    ScreenSaverRunning& operator=(const ScreenSaverRunning&) = delete;

    void keepHook(HHOOK hook) { runChanges.keyboardHook = hook; }

  private:
    BOOL scratch = FALSE;
};

// A run ended by a quit request alone still closes its window, so the scene stops before its
// rasterizer goes; the window's own quit request then has nothing left to end.
void closeWindow(HWND window)
{
    if (!IsWindow(window))
        return;
    DestroyWindow(window);
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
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
    PluginRasterizer rasterizer(getRasterizer(), FreeThroughPlugin{this});
    if (!rasterizer)
        return;
    std::unique_ptr<SceneHost> scene;
    std::unique_ptr<SaverWindow> window;
    // Declared last, so the display mode goes back before the window, the scene and the
    // rasterizer go, even when no window could be made.
    DisplayModeRestore displayMode(*rasterizer);
    rasterizer->applyDisplayModeName(app.display->mode);
    scene.reset(createScene(rasterizer.get(), command));
    if (!scene)
        return;
    window = std::make_unique<SaverWindow>(instance, scene.get());
    runWindow(*window);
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
    PluginRasterizer rasterizer(getRasterizer(), FreeThroughPlugin{this});
    if (!rasterizer)
        return;
    std::unique_ptr<SceneHost> scene(createScene(rasterizer.get(), nullptr));
    if (!scene)
        return;
    PreviewWindow window(instance, target, scene.get());
    runWindow(window);
}

void SaverApp::runWindow(AppWindow& window)
{
    if (!window.handle()) {
        exitCode = exitFatally;
        return;
    }
    try {
        runMessageLoop(window);
    } catch (...) {
        // The scene still stops; what it throws while stopping adds nothing to the first
        // failure.
        closeWindow(window.handle());
        Window::takeHandlerFailure();
        throw;
    }
    closeWindow(window.handle());
    Window::rethrowHandlerFailure();
}

// The saver's own password is set inside the full-screen scene; the Windows 9x one in the
// system's dialog.
void SaverApp::changePassword()
{
    switch (app.global->passwordProtectionScheme) {
    case 0:
        app.passwordChangeMode = true;
        runSaver();
        break;
    case 1:
        changeSystemPassword(target);
        break;
    default:
        break;
    }
}

void SaverApp::runConfigurator()
{
    startSettingsProgram(configuratorSwitch);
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
    ScreenSaverRunning running;
    if (isWindowsNT())
        running.keepHook(hookKeyboard());
    runSaver();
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
