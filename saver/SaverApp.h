#pragma once
#include "ExitCodes.h"
#include "LibraryCache.h"

#include <windows.h>

class AppWindow;
class ApplicationObject;
class RasterizerBase;

// The run-mode object: reads the command line, settles with a running instance and runs the
// mode the first switch asks for.
class SaverApp
{
  public:
    // parseCommandLine: only the first '/' counts, and only the letter after it.
    SaverApp(HINSTANCE instance, char* commandLine);
    // Frees every plug-in library, after the run has freed its rasterizer.
    virtual ~SaverApp();
    SaverApp(const SaverApp&) = delete;
    SaverApp& operator=(const SaverApp&) = delete;

    virtual void setRasterizerDll(const char* name);
    // Null when the plug-in cannot make one; a missing plug-in or export is reported.
    virtual RasterizerBase* getRasterizer();
    virtual void freeRasterizer(RasterizerBase* rasterizer);
    virtual void runSaver();
    virtual void runPreview();
    virtual void runSettingsPreview();
    virtual void changePassword();
    virtual void runConfigurator();

    // Runs the mode; returns the process exit code (non-zero after a fatal error).
    int run();

    const char* commandText() const { return command; }
    HWND targetWindow() const { return target; }
    const char* rasterizerDll() const { return rasterizerLibrary; }

  protected:
    // Full-screen run: Windows is told a screen saver runs for exactly its length.
    virtual void runFullScreen();
    void dispatchMode();
    HHOOK hookKeyboard();
    void runPreviewWith(const char* library);
    // Runs the scene in the window until it closes; a window that could not be made is fatal.
    // Whichever way the run ends, the window closes, which stops the scene.
    void runWindow(AppWindow& window);
    void reportRasterizerFailure(const char* format);

    ApplicationObject& app;
    char* command;
    HWND target = nullptr;
    HINSTANCE instance;
    const char* rasterizerLibrary = nullptr;
    LibraryCache libraries;
    int exitCode = exitNormally;
};
