#pragma once
#include <windows.h>

class ApplicationObject;

// The run-mode object: reads the command line, settles with a running instance and runs the
// mode the first switch asks for.
class SaverApp
{
  public:
    // parseCommandLine: only the first '/' counts, and only the letter after it.
    SaverApp(HINSTANCE instance, char* commandLine);
    virtual ~SaverApp() = default;
    SaverApp(const SaverApp&) = delete;
    SaverApp& operator=(const SaverApp&) = delete;

    virtual void setRasterizerDll(const char* name);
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

    ApplicationObject& app;
    char* command;
    HWND target = nullptr;
    HINSTANCE instance;
    const char* rasterizerLibrary = nullptr;
    int exitCode = 0;
};
